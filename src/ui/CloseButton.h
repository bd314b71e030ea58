// Close buttons for panels: the button hides its parent panel and clears the dimmed
// background. CloseButton plays the bar's click; ClosebuttonBaska (ClosebuttonBaska.h) is
// the silent one.
//
//   ui::AddCloseButton(*panel, true);   // a round X in the panel's top-right corner
#pragma once

#include <functional>

#include "platform/behaviour.h"
#include "ui/ClosebuttonBaska.h"

namespace ie {
class Node;
}

class CloseButton : public ClosebuttonBaska {
public:
    CloseButton() : ClosebuttonBaska(true) {}
};

namespace ui {

// Adds a round close button "CloseButton" (38 px from the panel's right and top edges, 64 px
// square) as the panel's last child, with CloseButton (withClick) or ClosebuttonBaska on it.
// onClosed, when given, runs after the panel is hidden (the inbox closes its arrows there).
ie::Node* AddCloseButton(ie::Node& panel, bool withClick, std::function<void()> onClosed = {});

} // namespace ui
