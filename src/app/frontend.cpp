// Start-up and the headless frontend.
#include "app/frontend.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/script_driver.h"
#include "app/stop_signal.h"
#include "platform/config.h"
#include "rewards/rewards.h"

namespace ie::app {

namespace {

std::string Lower(std::string s) {
    // tolower is undefined for most negative values, which a plain char can hold for bytes above
    // 127.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool IsCloseButton(const Node& n) {
    // The tag must match exactly, while the name matches anywhere and in any case, so "BtnClose"
    // counts.
    if (n.tag == "close") return true;
    std::string name = Lower(n.name());
    return name.find("close") != std::string::npos || name.find("kapat") != std::string::npos;
}

// The save's notice, shown for a while or until the player taps it away.
struct Notice {
    std::string text;
    float left = 0;
    // Empty text means no notice. One of 12 seconds at 0.5 per frame clears on the 24th call.
    void Tick(float dt) {
        if (text.empty()) return;
        left -= dt;
        if (left <= 0) text.clear();
    }
};

} // namespace

Overlay OverlayFor(GameRun& run, const std::string& notice) {
    Overlay o;
    // Without a video service the video's state and card fields keep their defaults; the card's
    // words are fetched only while it shows.
    if (IRewardedVideo* ads = run.services().ads) {
        o.videoShowing = ads->Showing();
        o.videoProgress = ads->Progress();
        if (o.videoShowing) {
            const rewards::VideoCardTexts card = rewards::VideoCardWords();
            o.videoTitle = card.title;
            o.videoSlides = card.lines;
            o.videoHint = card.hint;
            o.videoClose = card.close;
        }
    }
    o.videoSeconds = run.videoSeconds();
    o.notice = notice;
    return o;
}

// Items drawn later overwrite top, so the last match is the one drawn highest. The tap waits until
// the visit is over, because its handler may change the scene being walked. Returns false when
// nothing matches.
bool TapTopCloseButton(Engine& engine) {
    Node* top = nullptr;
    engine.VisitDrawOrder([&](const DrawItem& item) {
        const Node& n = *item.node;
        const Widget* w = n.widget();
        if (!w || !w->raycastTarget || !w->Interactable() || !IsCloseButton(n)) return;
        // Only one a player could tap: nothing drawn over its centre.
        Vec2 c{item.rect.x + item.rect.w * 0.5f, item.rect.y + item.rect.h * 0.5f};
        if (engine.HitTest(c) == &n) top = item.node;
    });
    return top && engine.Tap(top);
}

// ---- off-screen pictures ----------------------------------------------------------------

OffscreenScreen::OffscreenScreen() = default;

// Tears down in reverse of Ensure: the Renderer draws through sdl_, which draws into surface_.
// TTF_Quit comes last, after the Renderer is gone, and only if Ensure started the library.
OffscreenScreen::~OffscreenScreen() {
    renderer_.reset();
    sdl_.reset();
    surface_.reset();
    if (ttf_) TTF_Quit();
}

// renderer_ is set last and so marks the whole setup as done. After a failure the next call starts
// over, except that ttf_ keeps a successful TTF_Init from being repeated against the single
// TTF_Quit.
bool OffscreenScreen::Ensure(std::string* error) {
    if (renderer_) return true;
    if (!ttf_) {
        if (TTF_Init() != 0) {
            *error = std::string("cannot start font rendering: ") + TTF_GetError();
            return false;
        }
        ttf_ = true;
    }
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight), 32,
                                                  SDL_PIXELFORMAT_ARGB8888));
    if (!surface_) {
        *error = std::string("cannot make the picture surface: ") + SDL_GetError();
        return false;
    }
    sdl_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!sdl_) {
        *error = std::string("cannot make the software renderer: ") + SDL_GetError();
        return false;
    }
    renderer_ = std::make_unique<Renderer>(sdl_.get(), AssetDir(), surface_.get());
    renderer_->SetLetterbox(Letterbox::Fit(surface_->w, surface_->h));
    return true;
}

bool OffscreenScreen::Shoot(GameRun& run, const ParticleSystem* particles, const std::string& notice,
                            const std::string& path, std::string* error) {
    if (!Ensure(error)) return false;
    renderer_->DrawEngine(run.engine(), particles, OverlayFor(run, notice));
    // Presenting flushes SDL's queued drawing into the surface; saving before it could miss some
    // of it.
    SDL_RenderPresent(sdl_.get());
    if (IMG_SavePNG(surface_.get(), path.c_str()) != 0) {
        *error = "cannot write " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

// ---- headless ---------------------------------------------------------------------------

int RunHeadless(GameRun& run, const AppOptions& options) {
    // No window, ever; sound goes nowhere unless the caller chose a driver.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // The final 0 keeps a value already in the environment. Both must be set before SDL picks its
    // drivers.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SDL_SetMainReady();
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "inbox-empire: SDL does not start: %s\n", SDL_GetError());
        return kExitBadSettings;
    }
    int rc = kExitOk;
    {
        // This scope destroys the off-screen renderer, its surface and the script driver before
        // SDL_Quit below.
        ParticleSystem particles;
        OffscreenScreen screen;
        // Set before Boot, which calls it for each new engine. Restart and Crash boot again, so
        // their runs also start without old particles and with the escape handler in place.
        run.onEngineCreated = [&particles](Engine& e) {
            particles.Clear();
            e.onEscape = [&e] { TapTopCloseButton(e); };
        };
        run.Boot();
        // Read after Boot, since that is where the save's notice text is made.
        Notice notice{run.saveNotice(), run.saveNotice().empty() ? 0.0f : kNoticeSeconds};

        ScriptDriver driver(run, std::cout, std::cerr);
        driver.stopRequested = [] { return StopSignal() != 0; };
        driver.afterFrame = [&](float dt) {
            particles.Update({&run.engine().sceneRoot(), &run.engine().persistentRoot()}, dt);
            notice.Tick(dt);
        };
        driver.screenshot = [&](const std::string& path, std::string* error) {
            return screen.Shoot(run, &particles, notice.text, path, error);
        };

        if (options.scriptPath == "-") {
            rc = driver.RunStream(std::cin);
        } else if (!options.scriptPath.empty()) {
            std::ifstream f(options.scriptPath, std::ios::binary);
            std::stringstream text;
            // Copying an empty file sets the fail bit on text, not on f, so it runs as an empty
            // script; the check below catches a file that did not open.
            if (f) text << f.rdbuf();
            if (!f) {
                std::fprintf(stderr, "inbox-empire: %s: the script cannot be read\n", options.scriptPath.c_str());
                rc = kExitBadScript;
            } else {
                rc = driver.RunText(text.str());
            }
        }
        std::cout.flush();
        // Stopped by a signal: the script did not finish, so its checks say nothing.
        if (StopSignal() != 0 && rc == kExitOk) rc = 128 + StopSignal();
        // Taken even after a failed or stopped script. A failed picture changes the result only if
        // nothing failed before.
        if (!options.screenshotOnExit.empty()) {
            std::string error;
            if (!screen.Shoot(run, &particles, notice.text, options.screenshotOnExit, &error)) {
                std::fprintf(stderr, "inbox-empire: %s\n", error.c_str());
                if (rc == kExitOk) rc = kExitCheckFailed;
            }
        }
    }
    // Quit stands first in the condition so that it runs whatever rc holds; a failed save replaces
    // only kExitOk. It must precede SDL_Quit, as it closes the sound and the other per-run
    // services.
    if (!run.Quit() && rc == kExitOk) rc = kExitSaveUnavailable;
    SDL_Quit();
    return rc;
}

// ---- start-up ---------------------------------------------------------------------------

int RunApp(const std::vector<std::string>& args) {
    InstallStopSignals();
    std::string error;
    auto options = ParseArgs(args, &error);
    if (!options) {
        std::fprintf(stderr, "inbox-empire: %s\n", error.c_str());
        return kExitBadSettings;
    }
    if (options->help) {
        std::fputs(UsageText().c_str(), stdout);
        return kExitOk;
    }
    if (!options->scriptPath.empty() && !options->headless) {
        std::fprintf(stderr, "inbox-empire: --script runs only with --headless\n");
        return kExitBadSettings;
    }
    if (options->headless && options->scriptPath.empty()) {
        // Without a script nothing is played, yet the save (the player's own, by default)
        // would still be opened and written.
        std::fprintf(stderr, "inbox-empire: --headless needs --script FILE (or --script - for standard input)\n");
        return kExitBadSettings;
    }
    int code = kExitOk;
    // On failure, code tells bad settings from a save that cannot be opened. Create makes no
    // engine yet; RunHeadless calls Boot once its hook is set.
    auto run = GameRun::Create(*options, &error, &code);
    if (!run) {
        std::fprintf(stderr, "inbox-empire: %s\n", error.c_str());
        return code;
    }
    return options->headless ? RunHeadless(*run, *options) : RunWindowed(*run, *options);
}

} // namespace ie::app
