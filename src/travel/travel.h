// What the game needs from the travel: the balloon trip to the next country ("BaloonReset"),
// the full restart (its confirmation in the office and the scene "StartOver") and the
// restore points kept before each of them.
#pragma once

#include <string>

namespace ie {
class Engine;
class Node;
}

namespace travel {
bool LoadContent(std::string* error); ///< content/travel.json
void Register(ie::Engine& engine);    ///< the scenes "BaloonReset" and "StartOver"

// The full restart's confirmation "areusure" in the office (the settings' reset opens it).
void BuildResetConfirm(ie::Node& scene);

// The restore points "RestorePoints" with their confirmation (the settings' button opens it).
void BuildRestorePanel(ie::Node& scene);
} // namespace travel
