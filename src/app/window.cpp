// The windowed frontend: SDL window, input to design coordinates, the frame loop.
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>

#include "app/frontend.h"
#include "platform/device.h"
#include "platform/rewarded_video.h"

namespace ie::app {

namespace {

constexpr float kMaxFrameSeconds = 0.1f; // a stall (window drag, breakpoint) is not a time jump
constexpr float kWheelStep = 60.0f;      ///< design pixels scrolled per wheel notch

// Window coordinates (points) to output pixels: they differ on high-density screens.
Vec2 ToOutputPixels(SDL_Window* w, SDL_Renderer* r, float x, float y) {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GetRendererOutputSize(r, &ow, &oh);
    if (ww <= 0 || wh <= 0) return {x, y};
    return {x * ow / ww, y * oh / wh};
}

// The scroll list under p, if a tap there would land in one.
ScrollList* ListUnder(Engine& e, Vec2 p) {
    for (Node* n = e.HitTest(p); n; n = n->parent())
        if (auto* l = n->As<ScrollList>()) return l;
    return nullptr;
}

struct Pointer {
    bool down = false;       ///< a press that started on the canvas is in progress
    SDL_FingerID finger = 0;
    bool byTouch = false;
};

} // namespace

int RunWindowed(GameRun& run, const AppOptions& options) {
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
    bool vsync = true;
    if (!sdl) {
        sdl.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
        vsync = false;
    }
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
        std::string notice = run.saveNotice();
        float noticeLeft = notice.empty() ? 0.0f : kNoticeSeconds;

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

        Pointer ptr;
        bool textInput = false;
        SDL_StopTextInput();
        Uint64 last = SDL_GetPerformanceCounter();
        bool running = true;
        while (running) {
            InputFrame input;
            Engine& engine = run.engine();
            IRewardedVideo* ads = run.services().ads;
            const bool video = ads && ads->Showing();
            renderer.FitOutput();
            const Letterbox& lb = renderer.letterbox();

            auto press = [&](Vec2 px) {
                auto d = lb.ToDesign(px.x, px.y);
                if (!d) return false; // a tap in the bars is no tap
                if (!notice.empty()) {
                    notice.clear(); // the first tap only puts the notice away
                    return false;
                }
                if (video) return false; // the video covers the game
                input.pointer.push_back({PointerEvent::Down, *d});
                return true;
            };
            auto clampToCanvas = [&](Vec2 px) {
                Vec2 d{(px.x - lb.offsetX) / lb.scale, (px.y - lb.offsetY) / lb.scale};
                d.x = std::clamp(d.x, 0.0f, kCanvasWidth - 1);
                d.y = std::clamp(d.y, 0.0f, kCanvasHeight - 1);
                return d;
            };

            SDL_Event ev;
            while (SDL_PollEvent(&ev)) {
                switch (ev.type) {
                case SDL_QUIT: running = false; break;
                case SDL_WINDOWEVENT:
                    if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && run.device() && ev.window.data2 > 0)
                        run.device()->SetAspectRatio(static_cast<float>(ev.window.data1) / static_cast<float>(ev.window.data2));
                    break;
                case SDL_KEYDOWN:
                    if (ev.key.keysym.sym == SDLK_F11) {
                        Uint32 fs = SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                        SDL_SetWindowFullscreen(window.get(), fs ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                    } else if (ev.key.keysym.sym == SDLK_ESCAPE) {
                        if (!notice.empty()) notice.clear();
                        else input.keys.push_back({27});
                    } else if (ev.key.keysym.sym == SDLK_BACKSPACE) {
                        input.keys.push_back({8});
                    } else if (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER) {
                        input.keys.push_back({13});
                    }
                    break;
                case SDL_TEXTINPUT: input.text += ev.text.text; break;
                case SDL_MOUSEBUTTONDOWN:
                    if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || ptr.down) break;
                    if (press(ToOutputPixels(window.get(), sdl.get(), static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)))) {
                        ptr.down = true;
                        ptr.byTouch = false;
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (ev.motion.which == SDL_TOUCH_MOUSEID || !ptr.down || ptr.byTouch) break;
                    input.pointer.push_back({PointerEvent::Move, clampToCanvas(ToOutputPixels(window.get(), sdl.get(),
                        static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)))});
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || !ptr.down || ptr.byTouch) break;
                    // A release over the bars still ends the press (at the nearest edge).
                    input.pointer.push_back({PointerEvent::Up, clampToCanvas(ToOutputPixels(window.get(), sdl.get(),
                        static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)))});
                    ptr.down = false;
                    break;
                case SDL_FINGERDOWN: {
                    if (ptr.down) break; // one finger plays; others are ignored
                    int ow = 0, oh = 0;
                    SDL_GetRendererOutputSize(sdl.get(), &ow, &oh);
                    if (press({ev.tfinger.x * ow, ev.tfinger.y * oh})) {
                        ptr.down = true;
                        ptr.byTouch = true;
                        ptr.finger = ev.tfinger.fingerId;
                    }
                    break;
                }
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    if (!ptr.down || !ptr.byTouch || ev.tfinger.fingerId != ptr.finger) break;
                    int ow = 0, oh = 0;
                    SDL_GetRendererOutputSize(sdl.get(), &ow, &oh);
                    Vec2 d = clampToCanvas({ev.tfinger.x * ow, ev.tfinger.y * oh});
                    input.pointer.push_back({ev.type == SDL_FINGERUP ? PointerEvent::Up : PointerEvent::Move, d});
                    if (ev.type == SDL_FINGERUP) ptr.down = false;
                    break;
                }
                case SDL_MOUSEWHEEL: {
                    if (video) break;
                    float dy = ev.wheel.preciseY;
                    if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
                    Vec2 px = ToOutputPixels(window.get(), sdl.get(), static_cast<float>(ev.wheel.mouseX),
                                             static_cast<float>(ev.wheel.mouseY));
                    if (auto d = lb.ToDesign(px.x, px.y))
                        if (ScrollList* l = ListUnder(engine, *d)) l->OnDrag({0, dy * kWheelStep}); // wheel up shows what is above
                    break;
                }
                default: break;
                }
            }
            if (!running) break;
            if (video && !input.keys.empty()) {
                // Escape during a video closes it early: no reward.
                for (const KeyEvent& k : input.keys)
                    if (k.key == 27)
                        if (auto* local = dynamic_cast<LocalRewardedVideo*>(ads)) local->Dismiss();
                input.keys.clear();
            }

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

            renderer.FitOutput();
            renderer.DrawEngine(run.engine(), &particles, OverlayFor(run, notice));
            SDL_RenderPresent(sdl.get());
            if (!vsync) {
                // Without vsync, about 60 frames a second is plenty.
                Uint64 spent = SDL_GetPerformanceCounter() - now;
                double ms = 1000.0 * static_cast<double>(spent) / static_cast<double>(SDL_GetPerformanceFrequency());
                if (ms < 16.0) SDL_Delay(static_cast<Uint32>(16.0 - ms));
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
    run.Shutdown();
    SDL_Quit();
    return rc;
}

} // namespace ie::app
