// What the game needs from the investments: content, the screens "invest" (city
// investments) and "Portfolio" (the named investments), and the kept controllers that pay
// at every day start in any scene.
#pragma once

#include <string>

namespace ie {
class Engine;
}

namespace city {
bool LoadContent(std::string* error);    ///< content/city.json
bool LoadAllContent(std::string* error); ///< content/city.json and content/invest.json
void Register(ie::Engine& engine);       ///< the payer prefab and the investment scenes
void KeepPayers();                       ///< the kept payers and the portfolio's day (office start)
void ResetStatics();
} // namespace city
