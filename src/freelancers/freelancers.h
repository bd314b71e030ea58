// What the game needs from the freelancers and the office robot: content, the hire
// screen "Freelancers", the kept pay tickers and the robot beside the desk.
#pragma once

#include <string>

namespace ie {
class Engine;
class Node;
}

namespace freelancers {
bool LoadContent(std::string* error);  ///< content/freelancers.json
void Register(ie::Engine& engine);     ///< the ticker prefab and the scene "Freelancers"
void KeepTickers();                    ///< the kept container "OfisFreelancers" (office start)
void ResetStatics();
} // namespace freelancers
