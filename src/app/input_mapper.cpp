// Event mapping.
#include "app/input_mapper.h"

#include <algorithm>

namespace ie::app {

// Window points and output pixels differ on high-density displays: with an 800 point window and a
// 1600 pixel output, x = 100 becomes 200. A window without size returns the point unchanged rather
// than dividing by zero.
Vec2 InputMapper::ToPixels(const WindowGeometry& g, float x, float y) const {
    if (g.windowW <= 0 || g.windowH <= 0) return {x, y};
    return {x * g.outputW / g.windowW, y * g.outputH / g.windowH};
}

// A release or drag over the bars still belongs to the press: it lands on the nearest edge.
Vec2 InputMapper::Clamped(const Letterbox& lb, Vec2 px) const {
    // Fit gives scale 0 to a minimised window. The origin stands in for the point, so a release
    // still reaches the game.
    if (lb.scale <= 0) return {0, 0};
    Vec2 d{(px.x - lb.offsetX) / lb.scale, (px.y - lb.offsetY) / lb.scale};
    // The upper limit is one design pixel short of the edge, because ToDesign counts kCanvasWidth
    // itself as outside.
    d.x = std::clamp(d.x, 0.0f, kCanvasWidth - 1);
    d.y = std::clamp(d.y, 0.0f, kCanvasHeight - 1);
    return d;
}

// Returns true only if a Down was queued. Handle sets down_ on that result alone, so the moves and
// release of a swallowed tap are dropped too.
bool InputMapper::Press(const Letterbox& lb, Vec2 px, Cover cover, InputFrame* input, FrontendRequests* out) {
    auto d = lb.ToDesign(px.x, px.y);
    if (!d) return false; // a tap in the bars is no tap
    if (cover.notice) {
        out->dismissNotice = true;
        return false;
    }
    if (cover.video) return false; // the video covers the game
    input->pointer.push_back({PointerEvent::Down, *d});
    return true;
}

void InputMapper::Handle(const SDL_Event& ev, const WindowGeometry& g, Cover cover, InputFrame* input, FrontendRequests* out) {
    const Letterbox lb = Letterbox::Fit(g.outputW, g.outputH);
    switch (ev.type) {
    case SDL_QUIT: out->quit = true; break;
    case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && ev.window.data2 > 0)
            out->aspect = static_cast<float>(ev.window.data1) / static_cast<float>(ev.window.data2);
        break;
    case SDL_KEYDOWN:
        switch (ev.key.keysym.sym) {
        case SDLK_F11: out->toggleFullscreen = true; break;
        case SDLK_ESCAPE:
            // Escape goes to the topmost layer: the notice, then the video, and only then the
            // game.
            if (cover.notice) out->dismissNotice = true;
            else if (cover.video) out->closeVideo = true;
            else input->keys.push_back({27});
            break;
        case SDLK_BACKSPACE: input->keys.push_back({8}); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: input->keys.push_back({13}); break;
        default: break;
        }
        break;
    case SDL_TEXTINPUT: input->text += ev.text.text; break;
    case SDL_MOUSEBUTTONDOWN:
        // Touches come as finger events; SDL's mouse copies of them are ignored.
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || down_) break;
        if (Press(lb, ToPixels(g, static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)), cover, input, out)) {
            down_ = true;
            byTouch_ = false;
        }
        break;
    case SDL_MOUSEMOTION:
        // Without a press, motion is not reported. The byTouch_ test keeps the mouse from dragging
        // a press that a finger began.
        if (ev.motion.which == SDL_TOUCH_MOUSEID || !down_ || byTouch_) break;
        input->pointer.push_back(
            {PointerEvent::Move, Clamped(lb, ToPixels(g, static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)))});
        break;
    case SDL_MOUSEBUTTONUP:
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || !down_ || byTouch_) break;
        input->pointer.push_back(
            {PointerEvent::Up, Clamped(lb, ToPixels(g, static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)))});
        down_ = false;
        break;
    case SDL_FINGERDOWN:
        if (down_) break; // one finger plays; the others are ignored
        // SDL gives finger positions as fractions of the window, so they scale straight to pixels
        // without ToPixels: 0.5 of a 1080 pixel output is 540.
        if (Press(lb, {ev.tfinger.x * g.outputW, ev.tfinger.y * g.outputH}, cover, input, out)) {
            down_ = true;
            byTouch_ = true;
            finger_ = ev.tfinger.fingerId;
        }
        break;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Only the finger that began the press may move or end it.
        if (!down_ || !byTouch_ || ev.tfinger.fingerId != finger_) break;
        Vec2 d = Clamped(lb, {ev.tfinger.x * g.outputW, ev.tfinger.y * g.outputH});
        input->pointer.push_back({ev.type == SDL_FINGERUP ? PointerEvent::Up : PointerEvent::Move, d});
        if (ev.type == SDL_FINGERUP) down_ = false;
        break;
    }
    case SDL_MOUSEWHEEL: {
        if (cover.video || !listAt) break;
        float dy = ev.wheel.preciseY;
        // A flipped wheel reports the opposite sign; negating it gives both kinds one direction.
        if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
        Vec2 px = ToPixels(g, static_cast<float>(ev.wheel.mouseX), static_cast<float>(ev.wheel.mouseY));
        // ToDesign rather than Clamped, so a wheel over the bars scrolls nothing. preciseY may be
        // fractional: 0.5 of a notch drags 30 design pixels.
        if (auto d = lb.ToDesign(px.x, px.y))
            if (ScrollList* l = listAt(*d)) l->OnDrag({0, dy * kWheelStep}); // wheel up shows what is above
        break;
    }
    default: break;
    }
}

} // namespace ie::app
