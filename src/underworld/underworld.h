// What the game needs from the underworld as a whole: its statics, the black market's
// content and scene, and the office items the market and the shop place in the office (the
// jail's screens are built by the scenes from jail_view.h and hackUi.h).
#pragma once

#include <string>

namespace ie {
class Engine;
class Node;
} // namespace ie

namespace underworld {
void ResetStatics();                   ///< the jail and the market back to their program-start values
bool LoadContent(std::string* error);  ///< content/blackmarket.json
void Register(ie::Engine& engine);     ///< the scene "BlackMarket"
} // namespace underworld

void BuildBlackMarketScene(ie::Node& root);
// The bought office items in the office floor "Office", shown by their levels as the
// office starts (underworld/office_items.h).
void BuildOfficeItems(ie::Node& office);
