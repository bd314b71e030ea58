/*
 * Builds the two shared pieces: a sky made of flat colour strips, and a label whose words come
 * from a text binding instead of a fixed string.
 */
#include "invest/portfolio_scenery.h"

#include <string>

#include "kit/text_binder.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"

namespace portfolio {

ie::Node* SkyBackground(ie::Node& root, int bands, float bandH, ie::Color top, ie::Color low) {
    ie::Node* back = ui::Group(root, "Background", 0, 0, ie::kCanvasWidth, ie::kCanvasHeight);
    for (int i = 0; i < bands; ++i) {
        // For 10 bands t is i / 9, so red going from 122 to 196 is 146 at i = 3 and exactly 196 at
        // the last band. A single band takes t = 0, which avoids dividing by zero.
        const float t = bands > 1 ? static_cast<float>(i) / static_cast<float>(bands - 1) : 0.0f;
        const auto mix = [t](unsigned char a, unsigned char b) {
            return static_cast<unsigned char>(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t);
        };
        ui::Group(*back, "Sky" + std::to_string(i), 0, ui::kHudHeight + bandH * static_cast<float>(i), ie::kCanvasWidth,
                  bandH + 1)
            ->SetWidget<ie::Image>(ie::Color{mix(top.r, low.r), mix(top.g, low.g), mix(top.b, low.b), 255});
    }
    return back;
}

ie::Label* Bound(ie::Label* label, Text id) {
    kit::BindText(label, [id] { return Say(id); });
    return label;
}

} // namespace portfolio
