// Letterbox fitting.
#include "app/letterbox.h"

#include <algorithm>

#include "platform/engine.h"

namespace ie::app {

Letterbox Letterbox::Fit(int outputW, int outputH) {
    Letterbox l;
    if (outputW <= 0 || outputH <= 0) { // minimised: nothing shows and nothing can be tapped
        l.scale = 0.0f;
        return l;
    }
    // The tighter side decides: an output of 1440 x 1280 allows 2 and 1, so the scale is 1 and
    // each side bar is 360 wide.
    l.scale = std::min(outputW / kCanvasWidth, outputH / kCanvasHeight);
    l.offsetX = (outputW - kCanvasWidth * l.scale) / 2.0f;
    l.offsetY = (outputH - kCanvasHeight * l.scale) / 2.0f;
    return l;
}

std::optional<Vec2> Letterbox::ToDesign(float px, float py) const {
    if (scale <= 0.0f) return std::nullopt;
    Vec2 d{(px - offsetX) / scale, (py - offsetY) / scale};
    // The far edges are excluded, so x = 720 is already in the bar.
    if (d.x < 0.0f || d.y < 0.0f || d.x >= kCanvasWidth || d.y >= kCanvasHeight) return std::nullopt;
    return d;
}

} // namespace ie::app
