// The screens that later parts of the game fill in, registered now so that every button
// of the office leads somewhere finished-looking: a title, a picture, a line on what the
// screen is for and the way back to the office. A later builder registered under the same
// name replaces one of these.
#pragma once

#include <string>
#include <vector>

namespace ie {
class Engine;
class Node;
}

// "BaloonReset", "StartOver".
const std::vector<std::string>& PlaceholderSceneNames();

// Registers each of them that the engine does not know yet.
void RegisterPlaceholderScenes(ie::Engine& engine);

// Builds the screen of one of those names under root (nothing for another name).
void BuildPlaceholderScene(const std::string& name, ie::Node& root);
