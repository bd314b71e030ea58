// What the game needs from the investments: content, the screen "invest" and the kept
// daily payers of the city investments.
#pragma once

#include <string>

namespace ie {
class Engine;
}

namespace city {
bool LoadContent(std::string* error); ///< content/city.json
void Register(ie::Engine& engine);    ///< the payer prefab and the scene "invest"
void KeepPayers();                    ///< the kept payers' container (office start)
} // namespace city
