// One frame of the office scene with its whole tree: a mail job being tapped (tap effects
// alive, the heat running), and a hacker attack being fought (panel and glitch running).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "base/EncryptedPlayerPrefs.h"
#include "base/Player.h"
#include "base/game_reset.h"
#include "core/GameManager.h"
#include "core/GunveSaat.h"
#include "core/GunveSaat.h"
#include "mail/Emailinbox.h"
#include "platform/engine.h"
#include "scenes/scenes.h"
#include "tests/support/test_services.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The office open on a memory store, the way a returning player sees it.
struct Office : game_test::TestServices {
    std::unique_ptr<ie::Engine> engine;

    Office() : TestServices(3) {
        std::string error;
        if (!ConfigurePrefs(&error)) std::abort();
        ResetAllGameState();
        GameManager::isim_Girilmismi = 1;
        GameManager::_Para = 1e6;
        engine = std::make_unique<ie::Engine>(AsServices());
        RegisterGameScenes(*engine);
    }
    ~Office() {
        engine.reset();
        ResetAllGameState();
    }
    void Open() {
        engine->LoadSceneNow("Sahne");
        for (int i = 0; i < 45; ++i) engine->Frame(kFrame);
    }
};

void BM_OfficeFrameWorking(benchmark::State& state) {
    Office o;
    EncryptedPlayerPrefs::SetInt("SonisUniti", 2000000000);
    EncryptedPlayerPrefs::SetInt("MailType", 2);
    GameManager::isAlindimi = GameManager::EmailAlindimi = true;
    Player::DesignSkill = 4;
    // Late game: all seven mining machines with their bonus, the BTC finish button pricing
    // the task every tenth of a second and a mail booster counting down.
    EncryptedPlayerPrefs::SetInt("MiningMachine", 7);
    EncryptedPlayerPrefs::SetInt("MakineXi", 60);
    EncryptedPlayerPrefs::SetInt("CRYSTAL", 100000);
    GunveSaat::MailBoosterActive = true;
    o.Open();
    ie::Node* area = o.engine->Find("WorkArea");
    int frame = 0;
    for (auto _ : state) {
        // A tap every fourth frame, as a quick player taps: the heat stays up, effects live.
        if (frame++ % 4 == 0) o.engine->Tap(area);
        o.engine->Frame(kFrame);
    }
    state.counters["effects"] = static_cast<double>(o.engine->FindAny("GameManager")->childCount());
}
BENCHMARK(BM_OfficeFrameWorking);

void BM_OfficeFrameUnderAttack(benchmark::State& state) {
    Office o;
    GameManager::_Level = 11;
    o.Open();
    GameManager::Hacked = true;
    o.engine->Frame(kFrame);
    ie::Node* area = o.engine->Find("HackTapArea");
    int frame = 0;
    for (auto _ : state) {
        // Enough taps to hold the bar, never enough to win: the fight goes on.
        if (frame++ % 12 == 0) o.engine->Tap(area);
        o.engine->Frame(kFrame);
        if (!GameManager::Hacked) { // decided after all: start another
            GameManager::Hacked = true;
            GameManager::checkvalue = false;
        }
    }
}
BENCHMARK(BM_OfficeFrameUnderAttack);

// The office of a late game: fifteen freelancers at level 500 paying every few seconds and
// twenty-eight city investments at level 1,000, with a day start every second frame batch.
void BM_OfficeFrameLateGame(benchmark::State& state) {
    Office o;
    for (int n = 1; n <= 15; ++n) {
        const std::string k = std::to_string(n);
        EncryptedPlayerPrefs::SetInt("OfisSatinAlindimiNum" + k, 1);
        EncryptedPlayerPrefs::SetInt("OfisUpgradeKacNum" + k, 500);
        EncryptedPlayerPrefs::SetString("OfisKazanclariNum" + k, "12345678901234");
        EncryptedPlayerPrefs::SetFloat("OfisEnsnMaxKac" + k, 1.0f);
        EncryptedPlayerPrefs::SetInt("OfisMileStone" + k, 550);
    }
    for (int n = 1; n <= 28; ++n) {
        const std::string k = std::to_string(n);
        EncryptedPlayerPrefs::SetInt("investSatinAlindimiNum" + k, 1);
        EncryptedPlayerPrefs::SetInt("investUpgradeKacNum" + k, 1000);
        EncryptedPlayerPrefs::SetString("investKazanclariNum" + k, "98765432109876");
        EncryptedPlayerPrefs::SetInt("investMileStone" + k, 1100);
    }
    GameManager::AcilanToplamOfis = 15;
    GameManager::AcilanToplamYatirim = 28;
    o.Open();
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 120 == 0) GunveSaat::saat = GunveSaat::maxSaat; // a day start now and then
        o.engine->Frame(kFrame);
    }
    state.counters["tickers"] = static_cast<double>(o.engine->FindAny("OfisFreelancers")->childCount() - 1);
    state.counters["payers"] = static_cast<double>(o.engine->FindAny("YatirimKazanc")->childCount() - 1);
}
BENCHMARK(BM_OfficeFrameLateGame);

// Opening the office on a save that asks for the largest inbox there is: every count and the
// bought capacity at their largest. The inbox builds at most its capacity in panels.
void BM_OfficeOpenLargestInbox(benchmark::State& state) {
    Office o;
    for (auto _ : state) {
        Emailinbox::isSayisi = Emailinbox::SpamSayisi = Emailinbox::HackSayisi = 2147483647;
        EncryptedPlayerPrefs::SetInt("EkstraEmail", 2147483647);
        o.engine->LoadSceneNow("Sahne");
        o.engine->Frame(kFrame); // the inbox builds at its start
    }
    state.counters["mails"] = static_cast<double>(o.engine->FindAny("Email")->childCount());
}
BENCHMARK(BM_OfficeOpenLargestInbox)->Unit(benchmark::kMillisecond);

} // namespace
