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
void Register(ie::Engine& engine);     ///< the ticker and robot prefabs, the scene "Freelancers"
void KeepTickers();                    ///< the kept container "OfisFreelancers" (office start)
void BuildRobot(ie::Node& officeScene); ///< the clicker machine's robot beside the desk
void ResetStatics();
} // namespace freelancers
