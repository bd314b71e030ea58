// The jail scene "Hapishane": where an arrest leads, and where every office visit goes back
// to while "inJail" reads 1.
#pragma once

namespace ie {
class Engine;
class Node;
}

void BuildHapishaneScene(ie::Node& root);

// Registers the scene and the jail's tap effect.
void RegisterJailScene(ie::Engine& engine);
