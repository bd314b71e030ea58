// What the game needs from the app studio: its content, the wizard "CreateGames", the
// portfolio "Games", the studio's entry in the office and the kept revenue simulators.
#pragma once

#include <string>

namespace ie {
class Engine;
class Node;
}

namespace studio {
bool LoadContent(std::string* error);      ///< content/studio.json
void Register(ie::Engine& engine);         ///< the prefabs and the two scenes
void BuildOfficeParts(ie::Node& officeScene); ///< the studio button "GameDeviconsSub"
void KeepSimulators();                     ///< the kept container "AppSystems" (office start)
void ResetStatics();
} // namespace studio
