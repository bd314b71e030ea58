/*
 * Prepares one offer per run from two times: the one saved by the previous run and the one the web
 * service returns. Start launches GetData and Steps side by side, and they meet through answered
 * and _phptimeConverted. Steps computes the yield, waits a limited time and lets Cashle show the
 * result; Collectit pays it. The static flags outlive the office scene, so a later visit does not
 * repeat the offer.
 */
#include "mining/OfflineBtcEarnings.h"

#include "base/OfflineinvestEarnings.h"
#include "base/arith.h"
#include "base/stored_keys.h"
#include "base/wallet.h"
#include "core/ExtensionMethod.h"
#include "core/GameManager.h"
#include "kit/SoundManager.h"
#include "mining/MiningManager.h"
#include "platform/asset_names.h"
#include "platform/config.h"
#include "platform/datetime.h"
#include "platform/engine.h"

IE_STATE_DEFINE(OfflineBtcEarnings, IE_OFFLINEBTCEARNINGS_FIELDS);

int OfflineBtcEarnings::Offer(int dailyYield, const std::optional<ie::DateTime>& saved,
                              const std::optional<ie::DateTime>& service) {
    if (!saved || !service) return 0;
    // The minutes part of the difference, signed like the difference (-59 to 59).
    const int64_t seconds = saved->unixSeconds - service->unixSeconds;
    // Whole hours drop out: 2 h 10 min behind is -130 minutes, which leaves -10.
    const int minutes = static_cast<int>((seconds / 60) % 60);
    const int share = WrapDiv(dailyYield, 22);
    // Saved time behind the service. With a yield of 220 the share is 10, and -50 / -3 = 16 makes
    // 160 BTC; one or two minutes give nothing.
    if (minutes < 0) return WrapMul(share, minutes / -3);
    if (minutes > 0) return WrapMul(share, minutes / 3);
    return 0;
}

std::string OfflineBtcEarnings::ServiceUrl() {
    // Without settings or a host the address is empty, and Start then sends no request.
    const ie::Config* config = ie::services().config;
    const std::string host = config ? config->GetString("timeService.host") : "";
    return host.empty() ? "" : "https://" + host + "/time.php";
}

void OfflineBtcEarnings::Start() {
    // Hidden before the early return, so later visits do not show it either.
    if (_collectarea) _collectarea->SetActive(false);
    if (acildi) return; // once per run
    acildi = true;
    OfflineinvestEarnings::PreviousRunSaved(); // now, before this run's clock stamps the time
    // Loaded here as well, because Checkinvests needs both values and must not depend on the
    // manager having started.
    MiningManager::aktifmakine = keys::MiningMachine.Get();
    MiningManager::upgliler = keys::MakineXi.Get();
    const ie::INetwork* network = ie::services().network;
    if (!network || !network->Reachable() || ServiceUrl().empty()) return;
    StartRoutine(GetData());
    StartRoutine(Steps());
}

ie::Routine OfflineBtcEarnings::GetData() {
    const ie::HttpResult result = co_await ie::HttpGet(ServiceUrl());
    if (result.ok) _phptimeConverted = ie::ParseDateTime(result.body);
    // Set on failure too, or Steps would wait its full time; the missing time then makes the offer
    // 0.
    answered = true;
}

ie::Routine OfflineBtcEarnings::Steps() {
    co_await ie::Wait(0.2f);
    Checkinvests();
    co_await ie::Wait(0.2f);
    // A slow service gets a little longer; past that the game goes on without an offer.
    float waited = 0.0f;
    // At most about 3 s in steps of 0.1. An answer after that is stored but no longer leads to an
    // offer.
    while (!answered && waited < answerWait) {
        co_await ie::Wait(0.1f);
        waited += 0.1f;
    }
    Cashle();
}

void OfflineBtcEarnings::Checkinvests() {
    OfflineEarningsBtc = MiningManager::DailyYield(MiningManager::aktifmakine, MiningManager::upgliler);
}

void OfflineBtcEarnings::Cashle() {
    if (collectedCash) {
        ie::Engine::Current().Destroy(node());
        return;
    }
    hesaplama = Offer(OfflineEarningsBtc, OfflineinvestEarnings::PreviousRunSaved(), _phptimeConverted);
    if (_parasi) _parasi->text = ExtensionMethod::formatStringWithDot(hesaplama) + " btc";
    if (_collectarea) _collectarea->SetActive(hesaplama > 0);
}

void OfflineBtcEarnings::Collectit() {
    if (collectedCash || hesaplama <= 0) return;
    // Set before the payment, so a second tap earns nothing.
    collectedCash = true;
    wallet::EarnBtc(hesaplama);
    SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kCoin));
    if (_collectarea) _collectarea->SetActive(false);
}
