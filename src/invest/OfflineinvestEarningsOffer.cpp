/*
 * Works out what the earners made while the game was closed and offers it on a card. Start lets
 * this happen once, guarded by acildi, and launches Cashle, which gathers the totals, measures the
 * time away, computes the report and shows the panel. Collectit then pays the sum and hides the
 * panel again.
 */
#include "invest/OfflineinvestEarningsOffer.h"

#include <algorithm>

#include "base/arith.h"
#include "base/stored_keys.h"
#include "base/wallet.h"
#include "core/GunveSaat.h"
#include "core/ShortScaleString.h"
#include "invest/offline_texts.h"
#include "invest/offline_view.h"
#include "kit/SoundManager.h"
#include "platform/asset_names.h"
#include "platform/datetime.h"
#include "platform/engine.h"
#include "ui/LeftCanvasAreaStas.h"

IE_STATE_DEFINE(OfflineinvestEarningsOffer, IE_OFFLINEOFFER_FIELDS);

namespace {
// Without a clock there is no time: StampNow then writes nothing and Craft counts zero seconds
// away.
std::optional<ie::DateTime> NowUtc() {
    ie::IClock* clock = ie::services().clock;
    if (!clock) return std::nullopt;
    return clock->NowUtc();
}
void StampNow() {
    if (const auto now = NowUtc()) keys::timesaved.Set(ie::FormatIsoUtc(*now));
}
ie::Node* Named(ie::Node* root, const char* name) { return root ? root->FindDescendant(name) : nullptr; }
} // namespace

void OfflineinvestEarningsOffer::Start() {
    ShowPanel(false);
    if (OfflineinvestEarnings::acildi) return;
    OfflineinvestEarnings::acildi = true;
    startTime = OfflineinvestEarnings::PreviousRunSaved();
    StartRoutine(Cashle());
}

ie::Routine OfflineinvestEarningsOffer::Cashle() {
    if (OfflineinvestEarnings::collectedCash2) {
        ie::Engine::Current().Destroy(node());
        co_return;
    }
    // Earners add to the totals as they start, as investKazancTek::Start does. Reading the sums
    // before this pause could miss some of them.
    co_await ie::Wait(1.0f);
    Checkinvests();
    co_await ie::Wait(0.2f);
    Craft();
    co_await ie::Wait(0.2f);
    const offline::Totals totals{OfflineinvestEarnings::TotalYatirimEarnings, OfflineinvestEarnings::TotalGameEarnings,
                                 OfflineinvestEarnings::OfflineFreelancers};
    // A missing start time is passed as nullopt, which keeps "no earlier run known" apart from
    // "zero seconds away".
    report = offline::Compute(startTime ? std::optional<double>(currentTime) : std::nullopt, GunveSaat::maxSaat, totals);
    if (report.TimeSeconds > offline::kThresholdSeconds) {
        hesaplama = report.city + report.apps;
        hesaplama2 = report.freelancers;
        co_await ie::Wait(0.1f);
        ToplamKazanc = report.total;
        gecengun = report.days;
        offered = ToplamKazanc;
        daysPassed = gecengun;
        // The days away enter the stored day count here, whether or not the player goes on to
        // collect the money.
        GunveSaat::DailyGun = WrapAdd(GunveSaat::DailyGun, gecengun);
        keys::KacinciGun.Set(GunveSaat::DailyGun);
        if (LeftCanvasAreaStas::instance) LeftCanvasAreaStas::instance->RefreshTexts(); // the day shown moves on now
        StampNow();
    }
    computed = true;
    // These lookups have to follow Craft, which spawns the card holding both widgets when the area
    // is empty.
    if (ie::Node* n = Named(_collectarea, "_parasi")) _parasi = n->As<ie::Label>();
    if (ie::Node* n = Named(_collectarea, "_Collectbtn")) _Collectbtn = n->As<ie::Button>();
    co_await ie::Wait(0.2f);
    if (_Collectbtn) _Collectbtn->onClick = [this] { Collectit(); };
    ShowReport();
    ShowPanel(ToplamKazanc >= 1);
}

void OfflineinvestEarningsOffer::Checkinvests() {
    OfflineinvestEarnings::OfflineEarnings =
        OfflineinvestEarnings::TotalYatirimEarnings + OfflineinvestEarnings::TotalGameEarnings;
    OfflineinvestEarnings::OfflineFreelancers = OfflineinvestEarnings::TotalFreelancerEarnings;
}

void OfflineinvestEarningsOffer::Craft() {
    if (_collectarea && _collectarea->childCount() == 0) ie::Engine::Current().Spawn(offline::kCardPrefab, _collectarea);
    const auto now = NowUtc();
    currentTime = startTime && now ? static_cast<double>(now->unixSeconds - startTime->unixSeconds) : 0.0;
    // The lower bound keeps the cast within int if the clock was set far back, since converting an
    // out-of-range double is undefined. Long absences are cut to kCapSeconds.
    TimeSeconds = currentTime > offline::kCapSeconds ? offline::kCapSeconds : static_cast<int>(std::max(currentTime, -1e9));
}

void OfflineinvestEarningsOffer::ShowReport() {
    if (!_collectarea) return;
    offline::FillCard(*_collectarea, report);
    if (_parasi) _parasi->text = MoneyText(ToplamKazanc);
}

void OfflineinvestEarningsOffer::ShowPanel(bool on) {
    // Toggles the parent of the collect area, so whatever surrounds the card appears and
    // disappears with it.
    if (_collectarea && _collectarea->parent()) _collectarea->parent()->SetActive(on);
}

void OfflineinvestEarningsOffer::Collectit() {
    // A second tap finds collectedCash2 set and pays nothing; a tap before Cashle has finished
    // computing is ignored too.
    if (OfflineinvestEarnings::collectedCash2 || !computed) return;
    OfflineinvestEarnings::collectedCash2 = true;
    wallet::EarnMoney(ToplamKazanc);
    StampNow();
    ShowPanel(false);
    SoundManager::CashSound(SoundManager::Clip(ie::assets::kCollect));
    CreateJobEarned();
}

void OfflineinvestEarningsOffer::CreateJobEarned() {
    ie::Engine::Current().Spawn(offline::kEffectPrefab, _gamemanager);
}
