// One game process: the settings, the save, the services and the engine of the current run.
// A new run (after "restart" in a script) rebuilds the engine on the same store and services.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/config.h"
#include "platform/engine.h"
#include "platform/services.h"

namespace ie {
struct OpenReport;
class SqliteStore;
class FakeClock;
class SeededRandom;
class SystemDevice;
class LocalRewardedVideo;
}

namespace ie::app {

struct AppOptions;

// Exit codes of the game binary.
enum ExitCode {
    kExitOk = 0,
    kExitCheckFailed = 1, ///< a script check or action failed against the game's state
    kExitBadSettings = 2, ///< settings, content or arguments are wrong
    kExitBadScript = 3,   ///< a script line is malformed or names something unknown
    kExitSaveUnavailable = 4, ///< the save is held by another game, cannot be opened, or missed the last changes
};

class GameRun {
public:
    ~GameRun();

    // Loads settings and opens the save. On failure returns null, *error names the file
    // and field (or the save problem) and *exitCode says which.
    static std::unique_ptr<GameRun> Create(const AppOptions& options, std::string* error, int* exitCode);

    // A new engine with the game's scenes, starting in the first scene.
    void Boot();
    // Commits the store, tears the engine down, puts every static back, and boots again
    // on the same store.
    void Restart();
    // Ends the run: the engine and the per-run services go (before SDL shuts down).
    void Shutdown();
    // An orderly end of the game (the script is done, the window closed): what was written
    // since the last frame and what the teardown writes are kept, then Shutdown. False (and
    // a line on stderr) when the save could not take them.
    bool Quit();
    // Loses the writes of the frame in progress (and of the teardown, which a crash would
    // not run), then boots again.
    void Crash();

    // One frame of dt seconds. Headless runs move the fake clock along.
    void Frame(float dt, const InputFrame& input = {});

    Engine& engine() { return *engine_; }
    const Config& config() const { return config_; }
    Services& services() { return services_; }
    SqliteStore& store() { return *store_; }
    bool headless() const { return headless_; }
    FakeClock* fakeClock() { return fakeClock_; } ///< null in windowed runs
    SystemDevice* device() { return device_; }
    // What opening the save had to tell the player (a damaged save moved aside) in the
    // player's language, or "". Known from the first Boot on.
    const std::string& saveNotice() const { return saveNotice_; }
    float videoSeconds() const { return videoSeconds_; }

    // Called for each new engine before its first scene loads (the frontend's hooks).
    std::function<void(Engine&)> onEngineCreated;
    // The scenes a new engine gets, and where it starts: the game's own unless a test
    // brings its fixtures.
    std::function<void(Engine&)> registerScenes;
    std::string firstScene;

private:
    GameRun() = default;
    struct Owned;
    std::unique_ptr<Owned> owned_;
    Config config_;
    Services services_;
    std::unique_ptr<SqliteStore> store_;
    std::unique_ptr<Engine> engine_;
    FakeClock* fakeClock_ = nullptr;
    SystemDevice* device_ = nullptr;
    bool headless_ = false;
    std::string saveNotice_;
    std::unique_ptr<OpenReport> openReport_; ///< until the first Boot turns it into saveNotice_
    float videoSeconds_ = 3.0f;
};

} // namespace ie::app
