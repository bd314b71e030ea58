/*
 * Builds the button's look and leaves the closing to the behaviour added last.
 */
#include "ui/CloseButton.h"

#include <utility>

#include "kit/ui_kit.h"
#include "platform/widgets.h"

namespace ui {

ie::Node* AddCloseButton(ie::Node& panel, bool withClick, std::function<void()> onClosed) {
    constexpr float kSize = 64;
    ie::Node* n = Group(panel, "CloseButton", panel.size.x - kSize - 14, 14, kSize, kSize);
    auto* b = n->SetWidget<ie::Button>(color::Panel, kSize / 2);
    b->outline = color::Outline;
    b->outlineWidth = 3;
    // The behaviour's Start moves this handler aside and puts Close in its place, so it must be
    // set before Start runs; set later, it would replace Close.
    b->onClick = std::move(onClosed); // runs after the panel is hidden
    Icon(*n, "Icon", "cross-mark", 16, 16, kSize - 32, kSize - 32);
    if (withClick) n->AddBehaviour<CloseButton>();
    else n->AddBehaviour<ClosebuttonBaska>();
    return n;
}

} // namespace ui
