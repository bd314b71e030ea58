// What the game needs from the investments: content, the screens "invest" (city
// investments), "Portfolio" (the named investments) and "Valley" (the valley buildings), the
// kept controllers that pay at every day start in any scene, and the welcome-back offer.
#pragma once

#include <string>

namespace ie {
class Engine;
class Node;
}

namespace city {
bool LoadContent(std::string* error);    ///< content/city.json
bool LoadAllContent(std::string* error); ///< content/city.json and content/invest.json
void Register(ie::Engine& engine);       ///< the payer prefab and the investment scenes
void KeepPayers();                       ///< the kept payers and the portfolio's day (office start)
// The welcome-back offer of what the businesses earned while the game was closed, on a
// card over the office (hidden unless there is an offer).
void BuildOfflineOffer(ie::Node& officeScene);
void ResetStatics();
} // namespace city
