// One frame of the office scene with its whole tree: a mail job being tapped (tap effects
// alive, the heat running), a hacker attack being fought (panel and glitch running), and ten
// minutes of a late game's office on the save on disk, worst frame first.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/EncryptedPlayerPrefs.h"
#include "base/Player.h"
#include "base/game_reset.h"
#include "core/GameManager.h"
#include "core/GunveSaat.h"
#include "core/GunveSaat.h"
#include "mail/Emailinbox.h"
#include "platform/engine.h"
#include "rewards/RewardBonusesBar.h"
#include "platform/sqlite_store.h"
#include "bench/bench_util.h"
#include "scenes/scenes.h"
#include "tests/support/test_services.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The office open on a memory store, the way a returning player sees it.
// Fifty released games with grown figures, ads and ratings, as a long studio career leaves them.
constexpr int kReleasedGames = 50;
void SeedReleasedGames() {
    using P = EncryptedPlayerPrefs;
    for (int n = 0; n < kReleasedGames; ++n) {
        const std::string k = std::to_string(n);
        P::SetString("ApplicationName" + k, "Game " + k);
        P::SetString("ApplicationType" + k, "Game");
        P::SetString("Applicationicon" + k, "App/icons/" + std::to_string(n % 12 + 1));
        P::SetString("ApplicationPlatform" + k, "Console");
        P::SetString("ApplicationCategory" + k, "Strategy");
        P::SetString("ApplicationDikkat" + k, "Story");
        P::SetInt("RealeseDateApp" + k, n);
        P::SetInt("AppHosgel" + k, 1);
        P::SetInt("BuyumeOrani" + k, n % 9 + 1);
        P::SetString("GiderlerApp" + k, "12345678");
        P::SetString("indirenlerApp" + k, "98765432.5");
        P::SetString("OnlinelarApp" + k, "449000.25");
        P::SetString("ReviewsApp" + k, "1234567.75");
        P::SetString("GelirlerApp" + k, "987654321098.5");
        P::SetString("ReklamGucuApp" + k, "4500000");
        P::SetFloat("StarsApp" + k, 4.2f);
        P::SetInt("ReklamKacApp" + k, 40);
    }
    P::SetInt("SonAppid", kReleasedGames);
    P::SetInt("YapilanToplamOyun", kReleasedGames);
    P::SetInt("AktifOyun", kReleasedGames);
}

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
    // The eleven named investments at a high multiplier, their sums near the ceiling, and
    // every valley building with the Silicon upgrade.
    for (int k = 1; k <= 11; ++k) {
        const std::string n = std::to_string(k);
        EncryptedPlayerPrefs::SetInt("invest" + n + "bool", 1);
        EncryptedPlayerPrefs::SetInt("invest" + n + "upgrade", 5000);
        EncryptedPlayerPrefs::SetInt("invest" + n + "cashtopla", 2000000000);
    }
    EncryptedPlayerPrefs::SetInt("Upgrade1le", 1);
    for (int i = 0; i < 13; ++i) {
        EncryptedPlayerPrefs::SetInt("BuildCheck" + std::to_string(i), 1);
        EncryptedPlayerPrefs::SetInt("GunlukSliconKazanc" + std::to_string(i), 40000000);
    }
    GameManager::MarketSliconUpgrade = 20;
    GameManager::AcilanToplamOfis = 15;
    GameManager::AcilanToplamYatirim = 28;
    // The llama gift counting down its hour on the bar.
    EncryptedPlayerPrefs::SetString("TAPRO_NEXT_DAILY_REWARD_TIME", std::to_string(o.clock.NowLocal().unixSeconds + 3000));
    SeedReleasedGames();
    GameManager::sonappid = GameManager::_Yapilan_Oyun = GameManager::AktifOyun = kReleasedGames;
    o.Open();
    // A tap bonus counting down on the top bar.
    if (RewardBonusesBar* bonuses = RewardBonusesBar::instance) bonuses->ClickBonusAlindi();
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 120 == 0) GunveSaat::saat = GunveSaat::maxSaat; // a day start now and then
        o.engine->Frame(kFrame);
    }
    state.counters["tickers"] = static_cast<double>(o.engine->FindAny("OfisFreelancers")->childCount() - 1);
    state.counters["payers"] = static_cast<double>(o.engine->FindAny("YatirimKazanc")->childCount() - 1);
    state.counters["games"] = static_cast<double>(o.engine->FindAny("AppSystems")->childCount());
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

// The office of a late game on the save as the game keeps it, on disk: a full inbox, an
// attack being fought, a high level, big money, 5,000 more checked keys and the restore
// points of its travels beside it. Ten simulated minutes (36,000 frames) are timed frame by
// frame, each with its commit and whatever checkpoint runs; the worst frame is the figure,
// beside its budget of 1 % of a 60 Hz frame.
struct DiskOffice : game_test::TestServices {
    bench_util::TempSave save;
    std::unique_ptr<ie::SqliteStore> disk;
    std::unique_ptr<ie::Engine> engine;

    DiskOffice() : TestServices(5) {
        std::string error;
        if (!ConfigurePrefs(&error)) std::abort();
        disk = ie::SqliteStore::Open(save.path(), nullptr, &error);
        if (!disk) std::abort();
        Boot(); // a first start writes every key a new game has
        using P = EncryptedPlayerPrefs;
        P::SetInt("isimyazildimi", 1);
        P::SetInt("Level", 250);
        P::SetInt("MaxExp", 2000000000);
        P::SetString("YeniPara", "987654321098765");
        P::SetInt("CRYSTAL", 1234567);
        P::SetString("KarmaRp", "9876543210");
        P::SetInt("EkstraEmail", 0);
        P::SetInt("isMailSayisi", 8); // with the spam and hacker mails: the 15 of a full inbox
        P::SetInt("SpamMailSayisi", 4);
        P::SetInt("HackMailSayisi", 3);
        for (int i = 0; i < 5000; ++i) P::SetInt("OfisKazanclariNum" + std::to_string(i), i);
        for (int k = 1; k <= 11; ++k) { // the named investments, bought and upgraded
            P::SetInt("invest" + std::to_string(k) + "bool", 1);
            P::SetInt("invest" + std::to_string(k) + "upgrade", 900);
            P::SetInt("invest" + std::to_string(k) + "cashtopla", 123456789);
        }
        P::SetInt("Upgrade1le", 1);
        for (int i = 0; i < 6; ++i) { // the valley's buildings
            P::SetInt("BuildCheck" + std::to_string(i), 1);
            P::SetInt("GunlukSliconKazanc" + std::to_string(i), 2100000);
        }
        P::SetInt("MarketSiliconUpgrade", 12);
        P::SetInt("BlackMarketAccess", 1); // the market open, its office items bought and placed
        for (int n = 3; n <= 10; ++n) P::SetInt("AlinanBlackEsyaNo" + std::to_string(n), 1);
        for (const char* key : {"MarketMailUpgrade", "MarketLamaUpgrade"}) P::SetInt(key, 40);
        bench_util::FurnishOffice();
        SeedReleasedGames();
        if (!disk->Commit() || !bench_util::KeepTravelledRestorePoints()) std::abort();
        if (ListRestorePoints().size() != 4) std::abort(); // all kept beside the save
        engine.reset();
        ResetAllGameState();
        Boot(); // the returning player's start
    }
    ~DiskOffice() {
        engine.reset();
        ResetAllGameState();
    }
    void Boot() {
        ie::Services s = AsServices();
        s.prefs = disk.get();
        engine = std::make_unique<ie::Engine>(s);
        RegisterGameScenes(*engine);
        engine->LoadSceneNow("Loading");
        for (int i = 0; i < 900 && engine->sceneName() != "Sahne"; ++i) engine->Frame(kFrame);
        if (engine->sceneName() != "Sahne") std::abort();
        for (int i = 0; i < 60; ++i) engine->Frame(kFrame);
    }
};

double ThreadCpuUs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) * 1e-3;
}

void BM_OfficeFrame(benchmark::State& state) {
    constexpr int kFrames = 36000; // ten minutes at 60 frames a second
    constexpr double kBudgetUs = 16.7 * 1000 * 0.01;
    DiskOffice o;
    std::vector<double> us(kFrames), cpuUs(kFrames);
    for (auto _ : state) {
        GameManager::Hacked = true;
        ie::Node* area = nullptr;
        for (int frame = 0; frame < kFrames; ++frame) {
            if (!area || !area->activeInHierarchy()) area = o.engine->Find("HackTapArea");
            // Enough taps to hold the bar, never enough to win: the fight goes on.
            if (area && frame % 12 == 0) o.engine->Tap(area);
            const double cpu = ThreadCpuUs();
            auto t = std::chrono::steady_clock::now();
            o.engine->Frame(kFrame);
            us[static_cast<size_t>(frame)] = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t).count();
            cpuUs[static_cast<size_t>(frame)] = ThreadCpuUs() - cpu;
            if (!GameManager::Hacked) { // decided after all: start another
                GameManager::Hacked = true;
                GameManager::checkvalue = false;
            }
        }
    }
    if (o.engine->sceneName() != "Sahne" || Emailinbox::inbox < 15) std::abort(); // still the heavy office
    ie::Node* games = o.engine->FindAny("AppSystems");
    if (!games || games->childCount() != kReleasedGames) std::abort(); // every game earning
    ie::Node* theme = o.engine->FindAny("ChristmasTheme");
    if (!theme || !theme->activeInHierarchy()) std::abort(); // the chosen theme's decorations drawn
    double sum = 0;
    for (double u : us) sum += u;
    std::vector<double> sorted = us;
    std::sort(sorted.begin(), sorted.end());
    const double worst = sorted.back();
    state.counters["mean_us"] = sum / kFrames;
    state.counters["p99_us"] = sorted[static_cast<size_t>(kFrames * 0.99)];
    state.counters["p999_us"] = sorted[static_cast<size_t>(kFrames * 0.999)];
    state.counters["worst_us"] = worst;
    // The frame's own work, without the time the machine gave to others.
    state.counters["worst_cpu_us"] = *std::max_element(cpuUs.begin(), cpuUs.end());
    state.counters["budget_us"] = kBudgetUs;
    state.counters["worst_ratio"] = worst / kBudgetUs;
}
BENCHMARK(BM_OfficeFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
