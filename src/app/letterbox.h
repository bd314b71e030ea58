// Fitting the 720 x 1280 design canvas into a window of any shape, with bars on the sides
// that do not match its aspect.
#pragma once

#include <optional>

#include "platform/node.h"

namespace ie::app {

struct Letterbox {
    float scale = 1.0f;   ///< output pixels per design pixel
    float offsetX = 0.0f; ///< left bar width, output pixels
    float offsetY = 0.0f; ///< top bar height, output pixels

    // The largest fit of the canvas into an output of w x h pixels, centred.
    static Letterbox Fit(int outputW, int outputH);

    // Output pixels to design coordinates; nullopt inside the bars.
    std::optional<Vec2> ToDesign(float px, float py) const;
    // Design coordinates to output pixels.
    Vec2 ToOutput(Vec2 design) const { return {offsetX + design.x * scale, offsetY + design.y * scale}; }
    RectF ToOutput(const RectF& r) const { return {offsetX + r.x * scale, offsetY + r.y * scale, r.w * scale, r.h * scale}; }
};

} // namespace ie::app
