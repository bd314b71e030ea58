// Start-up: settings, checked-store secrets, the save, the services; and new runs.
#include "app/game_run.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "app/app_options.h"
#include "app/save_notice.h"
#include "app/script.h"
#include "base/EncryptedPlayerPrefs.h"
#include "base/Lang.h"
#include "base/game_reset.h"
#include "platform/audio_sdl.h"
#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/device.h"
#include "platform/http_curl.h"
#include "platform/network.h"
#include "platform/random.h"
#include "platform/rewarded_video.h"
#include "platform/services_config.h"
#include "platform/settings_check.h"
#include "platform/sqlite_store.h"
#include "platform/store_pages.h"
#include "scenes/game_content.h"
#include "scenes/scenes.h"
#include "ui/SaveWarning.h"

namespace ie::app {

// The services this process owns. The per-run ones (sound, HTTP, video, store pages) are
// made anew for each run, so no callback of an old run can reach a new one.
struct GameRun::Owned {
    std::unique_ptr<IClock> clock;
    std::unique_ptr<SeededRandom> random;
    std::unique_ptr<SystemDevice> device;
    std::unique_ptr<SystemNetwork> network;
    std::unique_ptr<SdlAudio> audio;
    std::unique_ptr<CurlHttp> http;
    std::unique_ptr<LocalRewardedVideo> ads;
    std::unique_ptr<IStorePages> pages;
};

namespace {

bool FileExists(const std::string& p) {
    std::error_code ec;
    return std::filesystem::exists(p, ec);
}

uint64_t TimeSeed() {
    std::random_device rd;
    uint64_t t = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return t ^ (static_cast<uint64_t>(rd()) << 32) ^ rd();
}

} // namespace

GameRun::~GameRun() {
    // The engine's teardown still talks to the services: it goes first.
    engine_.reset();
    owned_.reset();
    store_.reset();
}

std::unique_ptr<GameRun> GameRun::Create(const AppOptions& options, std::string* error, int* exitCode) {
    std::unique_ptr<GameRun> run(new GameRun());
    run->headless_ = options.headless;
    *exitCode = kExitBadSettings;

    // Settings: shipped defaults, the user's file, then --set flags.
    std::string userPath = options.configPath.empty() ? ConfigDir() + "/config.json" : options.configPath;
    if (!options.configPath.empty() && !FileExists(options.configPath)) {
        *error = options.configPath + ": the settings file does not exist";
        return nullptr;
    }
    if (!run->config_.Load(ContentDir() + "/config.json", userPath, error)) return nullptr;
    for (const auto& [k, v] : options.overrides) run->config_.Set(k, v);
    if (!CheckSettings(run->config_, error)) return nullptr;
    if (!EncryptedPlayerPrefs::Configure(run->config_, error)) return nullptr;
    if (!LoadGameContent(error)) return nullptr;
    uint64_t seed = 1;
    if (run->config_.Has("headless.seed")) {
        auto v = ParseUint64(run->config_.GetString("headless.seed"));
        if (!v) {
            *error = "setting headless.seed: not a whole number from 0";
            return nullptr;
        }
        seed = *v;
    }
    std::optional<DateTime> start;
    if (options.headless && run->config_.Has("headless.start")) {
        start = ParseDateTime(run->config_.GetString("headless.start"));
        if (!start) {
            *error = "setting headless.start: not a date and time such as 2026-12-23T09:15:00Z";
            return nullptr;
        }
    }

    // The save: one game per file, damage reported rather than hidden.
    std::string savePath = options.savePath.empty() ? DataDir() + "/save.db" : options.savePath;
    OpenReport report; // Open makes the save's folders, and says so when it cannot
    std::string saveError;
    run->store_ = SqliteStore::Open(savePath, &report, &saveError);
    if (!run->store_) {
        *error = saveError.empty() ? savePath + ": the save cannot be opened" : saveError;
        *exitCode = kExitSaveUnavailable;
        return nullptr;
    }
    if (!report.message.empty()) {
        run->openReport_ = std::make_unique<OpenReport>(report); // told on screen once the language is known
        std::fprintf(stderr, "inbox-empire: %s\n", report.message.c_str());
        if (!report.detail.empty()) std::fprintf(stderr, "inbox-empire: (%s)\n", report.detail.c_str());
    }

    // Services that live as long as the process.
    auto owned = std::make_unique<Owned>();
    const Config& cfg = run->config_;
    if (options.headless) {
        auto clock = std::make_unique<FakeClock>(start ? start->unixSeconds : FakeClock::kDefaultStart,
                                                 start ? start->utcOffsetSeconds : 0);
        run->fakeClock_ = clock.get();
        owned->clock = std::move(clock);
        owned->random = std::make_unique<SeededRandom>(seed);
    } else {
        owned->clock = std::make_unique<SystemClock>();
        owned->random = std::make_unique<SeededRandom>(TimeSeed());
    }
    owned->device = std::make_unique<SystemDevice>(DeviceOptionsFromConfig(cfg));
    owned->network = std::make_unique<SystemNetwork>(LoopbackAllowed(cfg));
    run->device_ = owned->device.get();
    run->videoSeconds_ = VideoSecondsFromConfig(cfg);
    run->owned_ = std::move(owned);
    *exitCode = kExitOk;
    return run;
}

void GameRun::Boot() {
    Owned& o = *owned_;
    const Config& cfg = config_;
    o.audio = std::make_unique<SdlAudio>(AssetDir());
    o.http = std::make_unique<CurlHttp>(HttpOptionsFromConfig(cfg));
    o.ads = std::make_unique<LocalRewardedVideo>(videoSeconds_);
    if (headless_) o.pages = std::make_unique<RecordingStorePages>(StorePageUrlsFromConfig(cfg));
    else o.pages = std::make_unique<DesktopStorePages>(StorePageUrlsFromConfig(cfg));

    services_ = Services{};
    services_.prefs = store_.get();
    services_.clock = o.clock.get();
    services_.random = o.random.get();
    services_.audio = o.audio.get();
    services_.http = o.http.get();
    services_.network = o.network.get();
    services_.ads = o.ads.get();
    services_.store = o.pages.get();
    services_.device = o.device.get();
    services_.config = &config_;

    engine_ = std::make_unique<Engine>(services_);
    if (registerScenes) registerScenes(*engine_);
    else RegisterGameScenes(*engine_);
    if (onEngineCreated) onEngineCreated(*engine_);
    engine_->LoadSceneNow(firstScene.empty() ? kFirstScene : firstScene);
    if (openReport_) {
        int language = EncryptedPlayerPrefs::GetInt("Dilimiz");
        if (language < 1 || language > 4) language = static_cast<int>(Lang::FromDeviceLanguage(o.device->SystemLanguage()));
        saveNotice_ = SaveNoticeText(*openReport_, language);
        openReport_.reset();
    }
}

void GameRun::Shutdown() {
    engine_.reset();
    // Services whose callbacks may still point into the old run go with it.
    owned_->http.reset();
    owned_->ads.reset();
    owned_->audio.reset();
    owned_->pages.reset();
    services_ = Services{};
}

bool GameRun::Quit() {
    store_->Commit();
    Shutdown();
    if (store_->Commit()) return true;
    std::fprintf(stderr, "inbox-empire: the last changes could not be saved: %s\n",
                 store_->LastCommitFailure() == SaveFailure::DiskFull ? "the disk is full" : "the save cannot be written");
    return false;
}

void GameRun::Restart() {
    // An orderly end: what the script wrote since the last frame is kept, as the frame
    // would have kept it. Whatever the teardown writes goes to the next run's first frame.
    store_->Commit();
    Shutdown();
    ResetAllGameState();
    Boot();
}

void GameRun::Crash() {
    // A crash runs no teardown hooks, so what they write is lost with the frame.
    store_->DropUncommitted();
    Shutdown();
    store_->DropUncommitted();
    ResetAllGameState();
    Boot();
}

void GameRun::Frame(float dt, const InputFrame& input) {
    if (fakeClock_) fakeClock_->Advance(dt);
    SaveWarning::Ensure();
    engine_->Frame(dt, input);
    // Headless frames run as fast as they can: each waits for its write, so what a script
    // sees after a frame (a failed write's warning) does not depend on the disk's pace.
    if (headless_) store_->WaitForWrites();
}

} // namespace ie::app
