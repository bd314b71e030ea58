// The windowed frontend: SDL window, input to design coordinates, the frame loop.
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <thread>

#include "app/frame_pacing.h"
#include "app/frontend.h"
#include "app/input_mapper.h"
#include "app/stop_signal.h"
#include "platform/device.h"
#include "platform/rewarded_video.h"

namespace ie::app {

namespace {

constexpr float kMaxFrameSeconds = 0.1f; // a stall (window drag, breakpoint) is not a time jump
constexpr double kFrameSeconds = 1.0 / 60.0;

double SecondsSince(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// The window shows its last picture until told otherwise; these ask for a new one.
bool NeedsRedraw(const SDL_Event& ev) {
    if (ev.type != SDL_WINDOWEVENT) return false;
    switch (ev.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: return true;
    default: return false;
    }
}

// The scroll list under p, if a tap there would land in one.
ScrollList* ListUnder(Engine& e, Vec2 p) {
    for (Node* n = e.HitTest(p); n; n = n->parent())
        if (auto* l = n->As<ScrollList>()) return l;
    return nullptr;
}

} // namespace

int RunWindowed(GameRun& run, const AppOptions& options, const WindowHooks& hooks) {
    SDL_SetMainReady();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "inbox-empire: cannot open a window: %s\n", SDL_GetError());
        return kExitBadSettings;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "inbox-empire: cannot start font rendering: %s\n", TTF_GetError());
        SDL_Quit();
        return kExitBadSettings;
    }
    IMG_Init(IMG_INIT_PNG);
    // Touches arrive as touches; SDL's copies of them as mouse events would double every tap.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The software renderer's picture goes straight to the X window: by default SDL would hand
    // it to a GL texture each frame, which without a GPU is a second software renderer with a
    // thread pool (most of an idle screen's cost). Other drivers need their default path.
    if (const char* video = SDL_GetCurrentVideoDriver(); video && std::string_view(video) == "x11")
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);

    // Portrait, as large as fits the desktop comfortably, capped at 450 x 800.
    int winH = 800;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) winH = std::min(winH, usable.h * 9 / 10);
    winH = std::max(winH, 320);
    int winW = winH * 9 / 16;
    WindowPtr window(SDL_CreateWindow("Inbox Empire", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, winW, winH,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        std::fprintf(stderr, "inbox-empire: cannot open a window: %s\n", SDL_GetError());
        TTF_Quit();
        SDL_Quit();
        return kExitBadSettings;
    }
    SDL_SetWindowMinimumSize(window.get(), 180, 320);
    RendererPtr sdl(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!sdl) sdl.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!sdl) {
        std::fprintf(stderr, "inbox-empire: cannot draw in the window: %s\n", SDL_GetError());
        window.reset();
        TTF_Quit();
        SDL_Quit();
        return kExitBadSettings;
    }

    int rc = kExitOk;
    {
        Renderer renderer(sdl.get(), AssetDir());
        ParticleSystem particles;
        if (SystemDevice* d = run.device()) {
            d->SetKeepAwakeHook([](bool on) {
                if (on) SDL_DisableScreenSaver();
                else SDL_EnableScreenSaver();
            });
            d->SetAspectRatio(static_cast<float>(winW) / static_cast<float>(winH));
        }
        run.onEngineCreated = [&particles](Engine& e) {
            particles.Clear();
            e.onEscape = [&e] { TapTopCloseButton(e); };
        };
        run.Boot();
        if (hooks.afterBoot) hooks.afterBoot(run);
        std::string notice = run.saveNotice(); // in the player's language, known after the boot
        float noticeLeft = notice.empty() ? 0.0f : kNoticeSeconds;

        InputMapper mapper;
        mapper.listAt = [&run](Vec2 p) { return ListUnder(run.engine(), p); };
        bool textInput = false;
        SDL_StopTextInput();
        Uint64 last = SDL_GetPerformanceCounter();
        bool running = true;
        bool redraw = true;    // the window's picture is stale whatever the frame shows
        uint64_t shown = 0;    // fingerprint of the picture on screen
        while (running) {
            InputFrame input;
            IRewardedVideo* ads = run.services().ads;
            WindowGeometry geo;
            SDL_GetWindowSize(window.get(), &geo.windowW, &geo.windowH);
            SDL_GetRendererOutputSize(sdl.get(), &geo.outputW, &geo.outputH);
            InputMapper::Cover cover{!notice.empty(), ads && ads->Showing()};

            SDL_Event ev;
            while (SDL_PollEvent(&ev)) {
                FrontendRequests req;
                redraw = redraw || NeedsRedraw(ev);
                mapper.Handle(ev, geo, cover, &input, &req);
                if (req.quit) running = false;
                if (req.toggleFullscreen) {
                    Uint32 fs = SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                    SDL_SetWindowFullscreen(window.get(), fs ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                }
                if (req.dismissNotice) {
                    notice.clear();
                    cover.notice = false;
                }
                if (req.closeVideo)
                    if (auto* local = dynamic_cast<LocalRewardedVideo*>(ads)) local->Dismiss(); // closed early: no reward
                if (req.aspect > 0 && run.device()) run.device()->SetAspectRatio(req.aspect);
            }
            if (StopSignal() != 0) running = false; // the system ends the game: it saves as a close does
            if (!running) break;

            Uint64 now = SDL_GetPerformanceCounter();
            float dt = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency()));
            last = now;
            dt = std::clamp(dt, 0.0f, kMaxFrameSeconds);

            run.Frame(dt, input);
            particles.Update({&run.engine().sceneRoot(), &run.engine().persistentRoot()}, dt);
            if (!notice.empty() && (noticeLeft -= dt) <= 0) notice.clear();

            // Text entry follows the focused field (the on-screen keyboard, where there is one).
            bool wantText = run.engine().focusedField() != nullptr;
            if (wantText != textInput) {
                if (wantText) SDL_StartTextInput();
                else SDL_StopTextInput();
                textInput = wantText;
            }

            // Drawn only when something on screen changed: an idle screen costs next to nothing.
            renderer.FitOutput();
            const Overlay overlay = OverlayFor(run, notice);
            const uint64_t look = renderer.Signature(run.engine(), &particles, overlay);
            const bool draw = redraw || look != shown;
            if (draw) {
                if (redraw) renderer.ForgetScreen(); // the window's pixels may be gone
                renderer.DrawEngine(run.engine(), &particles, overlay);
                SDL_RenderPresent(sdl.get());
                shown = look;
                redraw = false;
            }
            if (hooks.afterFrame && !hooks.afterFrame(run, draw)) break;
            // About 60 frames a second: sleep out the rest of the frame (a vsync present has
            // mostly done so already), waking at once for input, and at the engine's next
            // deadline if that comes first: the boot's pauses end on time, not up to a frame late.
            const double spent = SecondsSince(now);
            Engine& engine = run.engine();
            const double deadlineIn =
                SecondsToDeadline(engine.NextDeadline(), engine.timeExact(), engine.timeScale) - spent;
            const FrameWait wait = PlanFrameWait(kFrameSeconds - spent, deadlineIn);
            const Uint64 waitStart = SDL_GetPerformanceCounter();
            const bool woken = wait.inputMs > 0 && SDL_WaitEventTimeout(nullptr, wait.inputMs) == 1;
            if (!woken && wait.untilDeadline > 0) {
                const double rest = wait.untilDeadline - SecondsSince(waitStart);
                if (rest > 0) std::this_thread::sleep_for(std::chrono::duration<double>(rest));
            }
        }

        if (!options.screenshotOnExit.empty()) {
            // The last frame, read back from the window's renderer.
            int ow = 0, oh = 0;
            SDL_GetRendererOutputSize(sdl.get(), &ow, &oh);
            SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888));
            renderer.FitOutput();
            renderer.DrawEngine(run.engine(), &particles, OverlayFor(run, notice));
            if (!shot || SDL_RenderReadPixels(sdl.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0 ||
                IMG_SavePNG(shot.get(), options.screenshotOnExit.c_str()) != 0) {
                std::fprintf(stderr, "inbox-empire: cannot write %s\n", options.screenshotOnExit.c_str());
                rc = kExitCheckFailed;
            }
        }
        if (SystemDevice* d = run.device()) d->SetKeepAwakeHook(nullptr);
    }
    sdl.reset();
    window.reset();
    IMG_Quit();
    TTF_Quit();
    if (!run.Quit() && rc == kExitOk) rc = kExitSaveUnavailable;
    SDL_Quit();
    return rc;
}

} // namespace ie::app
