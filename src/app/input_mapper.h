// Window events to the engine's input: window points to output pixels to design
// coordinates, taps in the letterbox bars dropped, one finger or the mouse at a time.
#pragma once

#include <SDL.h>

#include <functional>

#include "app/letterbox.h"
#include "platform/engine.h"

namespace ie::app {

// The window in points (events) and its drawable in pixels (rendering).
struct WindowGeometry {
    int windowW = 0, windowH = 0;
    int outputW = 0, outputH = 0;
};

// What an event asks of the frontend besides game input.
struct FrontendRequests {
    bool quit = false;
    bool toggleFullscreen = false;
    bool dismissNotice = false; ///< the player tapped the notice away (the tap goes no further)
    bool closeVideo = false;    ///< Escape during a video
    float aspect = 0;           ///< the window's new width / height, when it changed
};

class InputMapper {
public:
    // state of the frame: whether a notice or a video covers the game.
    struct Cover {
        bool notice = false;
        bool video = false;
    };
    // The scroll list a wheel over p should move (nullptr: none).
    std::function<ScrollList*(Vec2)> listAt;
    static constexpr float kWheelStep = 60.0f; ///< design pixels per wheel notch

    void Handle(const SDL_Event& ev, const WindowGeometry& g, Cover cover, InputFrame* input, FrontendRequests* out);
    bool pressed() const { return down_; }

private:
    Vec2 ToPixels(const WindowGeometry& g, float x, float y) const;
    Vec2 Clamped(const Letterbox& lb, Vec2 px) const;
    bool Press(const Letterbox& lb, Vec2 px, Cover cover, InputFrame* input, FrontendRequests* out);

    bool down_ = false;     ///< a press that started on the canvas is in progress
    bool byTouch_ = false;
    SDL_FingerID finger_ = 0;
};

} // namespace ie::app
