// Software drawing of the real office, calm and under attack, next to the floor of any
// software frame: one opaque copy of a full-canvas texture in the same renderer. Each
// benchmark prints its frame time against that copy ("x_copy") and against the 16.7 ms of
// a 60 Hz frame ("of_60hz").
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_util.h"
#include "app/app_options.h"
#include "app/frontend.h"
#include "app/game_run.h"
#include "app/renderer.h"
#include "base/EncryptedPlayerPrefs.h"
#include "base/game_reset.h"
#include "core/GameManager.h"
#include "platform/config.h"
#include "platform/engine.h"
#include "scenes/scenes.h"
#include "tests/support/test_services.h"

using namespace ie;
using namespace ie::app;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// The game's software canvas: ARGB8888 at the design size, as headless pictures use.
struct Canvas {
    SurfacePtr surface;
    RendererPtr sdl;
    std::unique_ptr<Renderer> renderer;
    TexturePtr full; ///< an opaque canvas-sized picture, for the anchor

    Canvas() {
        TTF_Init();
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888));
        sdl.reset(SDL_CreateSoftwareRenderer(surface.get()));
        renderer = std::make_unique<Renderer>(sdl.get(), AssetDir(), surface.get());
        renderer->FitOutput();
        full.reset(SDL_CreateTexture(sdl.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 720, 1280));
        SDL_SetTextureBlendMode(full.get(), SDL_BLENDMODE_NONE);
    }
    ~Canvas() {
        full.reset();
        renderer.reset();
        sdl.reset();
        surface.reset();
        TTF_Quit();
    }
    // The anchor: one opaque full-canvas copy.
    double CopyMs() {
        auto a = Clock::now();
        SDL_RenderCopy(sdl.get(), full.get(), nullptr, nullptr);
        SDL_RenderPresent(sdl.get());
        benchmark::DoNotOptimize(surface->pixels);
        return Ms(a, Clock::now());
    }
};

// The office as a returning player sees it, on the test services.
struct Office : game_test::TestServices {
    std::unique_ptr<Engine> engine;
    ParticleSystem particles;

    Office() : TestServices(3) {
        std::string error;
        if (!ConfigurePrefs(&error)) std::abort();
        ResetAllGameState();
        GameManager::isim_Girilmismi = 1;
        GameManager::_Para = 1e6;
        engine = std::make_unique<Engine>(AsServices());
        // A named player: no name entry over the office.
        EncryptedPlayerPrefs::SetInt("isimyazildimi", 1);
        EncryptedPlayerPrefs::SetString("PlayerName", "Alex");
        bench_util::FurnishOffice(); // a late game's office: every item placed
        RegisterGameScenes(*engine);
        engine->LoadSceneNow("Sahne");
        Frames(45);
    }
    ~Office() {
        engine.reset();
        ResetAllGameState();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->Frame(kFrame);
            particles.Update({&engine->sceneRoot(), &engine->persistentRoot()}, kFrame);
        }
    }
    void StartAttack() {
        GameManager::Hacked = true;
        Frames(30); // the panel opens and the glitch starts
    }
};

// Frames of the running office drawn in turn with the anchor copy; only the drawing counts.
void DrawOffice(benchmark::State& state, bool attack) {
    Canvas canvas;
    Office office;
    if (attack) office.StartAttack();
    ie::Node* tapArea = attack ? office.engine->Find("HackTapArea") : nullptr;
    if (attack && !tapArea) {
        state.SkipWithError("the attack panel did not open");
        return;
    }
    // Two seconds of play first: each pulsing icon is drawn once at each of its sizes, as on
    // a screen the player has been looking at.
    for (int i = 0; i < 120; ++i) {
        office.Frames(1);
        canvas.renderer->DrawEngine(*office.engine, &office.particles, Overlay{});
    }
    const size_t missesBefore = canvas.renderer->sprites().misses();
    double drawMs = 0, copyMs = 0, share = 0;
    int frame = 0;
    for (auto _ : state) {
        if (attack) {
            // Enough taps to hold the bar, never enough to win: the fight goes on.
            if (frame % 12 == 0) office.engine->Tap(tapArea);
            if (!GameManager::Hacked) {
                GameManager::Hacked = true;
                GameManager::checkvalue = false;
            }
        }
        ++frame;
        office.Frames(1);
        auto a = Clock::now();
        canvas.renderer->DrawEngine(*office.engine, &office.particles, Overlay{});
        SDL_RenderPresent(canvas.sdl.get());
        benchmark::DoNotOptimize(canvas.surface->pixels);
        const double ms = Ms(a, Clock::now());
        drawMs += ms;
        share += canvas.renderer->lastDrawnShare();
        copyMs += canvas.CopyMs();
        state.SetIterationTime(ms / 1000.0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["copy_ms"] = copyMs / n;
    state.counters["x_copy"] = drawMs / copyMs;
    state.counters["of_60hz"] = drawMs / n / kFrameBudgetMs;
    state.counters["pictures"] = canvas.renderer->picturesCopied();
    state.counters["redrawn"] = share / n; // the share of the canvas drawn again a frame
    state.counters["icon_misses"] = static_cast<double>(canvas.renderer->sprites().misses() - missesBefore) / n;
}

double CpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

} // namespace

// A fresh game in a window on SDL's software renderer, from the start to the first frame of
// the office: the start-up before the loading screen shows ("startup_ms"); how far past 5 s
// of the boot's clock the frame that ends the pauses came ("pauses_late_ms"); how long past
// its 5 s of pauses the loading screen stayed from its first picture ("late_ms") and the office
// showed from the boot's start ("office_late_ms", with the office's first drawing); the share
// of one core the game used while it waited ("cpu_of_core"), with the frames drawn a second.
// Needs a display: run it under Xvfb (xvfb-run -a ie_bench --benchmark_filter=Boot).
static void BM_WindowedBootToOffice(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    const auto dir = std::filesystem::temp_directory_path() / ("ie_bench_boot_" + std::to_string(::getpid()));
    double startupMs = 0, pausesLateMs = 0, lateMs = 0, officeLateMs = 0, cpuShare = 0, drawnPerSecond = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        AppOptions options;
        options.savePath = (dir / "save.db").string();
        std::string error;
        int code = 0;
        auto run = GameRun::Create(options, &error, &code);
        if (!run) {
            state.SkipWithError(error.c_str());
            break;
        }
        const auto start = Clock::now();
        double bootMs = 0, officeMs = -1, officeClock = 0, waitStartMs = 0, waitCpu = 0;
        int drawn = 0;
        bool first = true;
        WindowHooks hooks;
        hooks.afterBoot = [&](GameRun&) { bootMs = Ms(start, Clock::now()); };
        hooks.afterFrame = [&](GameRun& r, bool wasDrawn) {
            const double now = Ms(start, Clock::now());
            if (first) { // the loading screen is up: from here it only waits
                first = false;
                waitStartMs = now;
                waitCpu = CpuMs();
                return true;
            }
            drawn += wasDrawn ? 1 : 0;
            if (r.engine().sceneName() != "Sahne") return now < 15000.0;
            officeMs = now;
            officeClock = r.engine().timeExact();
            waitCpu = CpuMs() - waitCpu;
            return false;
        };
        const int rc = RunWindowed(*run, options, hooks);
        run.reset();
        if (officeMs < 0) {
            state.SkipWithError(rc == kExitBadSettings ? "no display: run under xvfb-run" : "the office never came");
            break;
        }
        state.SetIterationTime(officeMs / 1000.0);
        const double waitMs = officeMs - waitStartMs;
        startupMs = waitStartMs;
        pausesLateMs = (officeClock - 5.0) * 1000.0;
        lateMs = waitMs - 5000.0;
        officeLateMs = officeMs - bootMs - 5000.0;
        cpuShare = waitCpu / waitMs;
        drawnPerSecond = drawn / (waitMs / 1000.0);
    }
    std::filesystem::remove_all(dir);
    state.counters["startup_ms"] = startupMs;
    state.counters["pauses_late_ms"] = pausesLateMs;
    state.counters["late_ms"] = lateMs;
    state.counters["office_late_ms"] = officeLateMs;
    state.counters["cpu_of_core"] = cpuShare;
    state.counters["drawn_per_s"] = drawnPerSecond;
}
BENCHMARK(BM_WindowedBootToOffice)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// The anchor on its own: one opaque full-canvas texture copy.
static void BM_RenderFullCanvasCopy(benchmark::State& state) {
    Canvas canvas;
    for (auto _ : state) state.SetIterationTime(canvas.CopyMs() / 1000.0);
}
BENCHMARK(BM_RenderFullCanvasCopy)->UseManualTime()->Unit(benchmark::kMicrosecond);

static void BM_RenderOfficeCalm(benchmark::State& state) { DrawOffice(state, false); }
BENCHMARK(BM_RenderOfficeCalm)->UseManualTime()->Unit(benchmark::kMicrosecond);

static void BM_RenderOfficeUnderAttack(benchmark::State& state) { DrawOffice(state, true); }
BENCHMARK(BM_RenderOfficeUnderAttack)->UseManualTime()->Unit(benchmark::kMicrosecond);
