// The studio's pieces drawn over other screens: the launch card of a released game, and
// the studio's entry in the office.
#pragma once

namespace ie {
class Engine;
class Node;
}

namespace studio {
void CelebrateLaunch(int game);            ///< over the office: the game's icon, its name and "Out now!"
void RegisterLaunchPrefab(ie::Engine& engine);
ie::Node* BuildStudioEntry(ie::Node& officeScene); ///< "GameDeviconsSub": the studio button and its two sub-buttons
} // namespace studio
