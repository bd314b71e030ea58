// The head-up display's drawing: the node "LeftCanvasAreaStas" across the top kHudHeight px.
//
// Node names: "HudView" (everything drawn), "NameButton" (the avatar; opens the name entry),
// "MenuGear" (the settings), "DayChip", "MoneyChip" with "ShopPlus", "BtcChip", "FanChip".
#pragma once

#include "platform/node.h"

class LeftCanvasAreaStas;

namespace ui {

// Builds the display under parent (it moves itself to the kept objects when it wakes).
LeftCanvasAreaStas* BuildHud(ie::Node& parent);

} // namespace ui
