// The valley screen "Valley": tech buildings bought with money that pay at every day
// start, more with each level of the black market's Silicon upgrade.
#pragma once

namespace ie {
class Engine;
}

namespace portfolio {
constexpr const char* kValleyScene = "Valley";
void RegisterValleyScene(ie::Engine& engine);
} // namespace portfolio
