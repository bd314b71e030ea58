/*
 * Builds the parts the studio's screens share as children of the node passed in, and keeps no
 * state. The wizard's cross is made by the kit, then reshaped here, and it loads the scene "Sahne"
 * itself.
 */
#include "studio/studio_look.h"

#include <string>

#include "kit/SoundManager.h"
#include "kit/text_binder.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"
#include "ui/bottom_bar_view.h"

namespace studio {

namespace {

constexpr ie::Color kTop{94, 72, 190, 255}, kLow{168, 140, 240, 255};

// Blends each channel linearly and drops the fraction: red from 94 to 168 at t = 0.5 gives 131.
// Keep t within 0 to 1, or a channel may not fit its byte.
ie::Color Mix(ie::Color a, ie::Color b, float t) {
    auto m = [t](unsigned char x, unsigned char y) {
        return static_cast<unsigned char>(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t);
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), 255};
}

} // namespace

void StudioBackdrop(ie::Node& root) {
    const float W = ie::kCanvasWidth, H = ie::kCanvasHeight;
    ie::Node* back = ui::Group(root, "Background", 0, 0, W, H);
    constexpr int kBands = 8;
    // Dividing by kBands - 1 gives band 0 exactly kTop and band 7 exactly kLow. The extra unit of
    // height overlaps the next band, so no seam shows.
    for (int i = 0; i < kBands; ++i)
        ui::Group(*back, "Band" + std::to_string(i), 0, H * i / kBands, W, H / kBands + 1)
            ->SetWidget<ie::Image>(Mix(kTop, kLow, static_cast<float>(i) / (kBands - 1)));
    ui::Group(*back, "Glow", 470, 1000, 320, 320)->SetWidget<ie::Image>(ie::Color{255, 255, 255, 26}, 160);
}

void BackToOfficeButton(ie::Node& root) {
    ui::BackToOfficeButton(root, {110, 1184, 500, 80}, ui::color::AccentDark);
}

void LeaveWizardButton(ie::Node& header, float x, float y) {
    ie::Button* leave = ui::IconButton(header, "BackButton", "cross-mark", "", x, y, 78, 78, [] {
        SoundManager::Click();
        ie::Engine::Current().LoadScene("Sahne");
    }, ui::color::PanelAlt);
    // Half of the button's 78, which makes it round.
    leave->cornerRadius = 39;
    leave->outline = ui::color::Outline;
    leave->outlineWidth = 2;
    if (ie::Node* icon = leave->node->FindChild("Icon")) icon->SetRect(17, 17, 44, 44);
    leave->node->tag = "close"; // Escape leaves too
}

} // namespace studio
