// The two ways the game runs: in a window, or headless for scripts and tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/app_options.h"
#include "app/game_run.h"
#include "app/renderer.h"

namespace ie::app {

// What a caller of the window's frame loop may watch (benchmarks).
struct WindowHooks {
    std::function<void(GameRun&)> afterBoot; ///< the first scene is loaded; its clock starts with the next frame
    // After each frame, with whether it was drawn; returning false ends the loop as a close would.
    std::function<bool(GameRun&, bool drawn)> afterFrame;
};

int RunWindowed(GameRun& run, const AppOptions& options, const WindowHooks& hooks = {});
int RunHeadless(GameRun& run, const AppOptions& options);

// How long the save's notice stays up unless tapped away, in seconds.
constexpr float kNoticeSeconds = 12.0f;

// What goes over the game this frame: the video being watched, the save's notice.
Overlay OverlayFor(GameRun& run, const std::string& notice);

// Escape with nothing else to take it: taps the topmost visible, tappable close button
// (tag "close", or a name containing "close" or "kapat").
bool TapTopCloseButton(Engine& engine);

// The software renderer for headless screenshots: an ARGB8888 surface of the canvas size,
// made the first time a picture is asked for.
class OffscreenScreen {
public:
    OffscreenScreen();
    ~OffscreenScreen();
    bool Shoot(GameRun& run, const ParticleSystem* particles, const std::string& notice, const std::string& path,
               std::string* error);

private:
    bool Ensure(std::string* error);
    SurfacePtr surface_;
    RendererPtr sdl_;
    std::unique_ptr<Renderer> renderer_;
    bool ttf_ = false;
};

} // namespace ie::app
