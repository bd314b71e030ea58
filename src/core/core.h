// What the game needs from the core as a whole: its reset, its content and its prefabs.
#pragma once

#include <string>

namespace ie {
class Engine;
}

namespace core {
void ResetStatics();                   ///< every core class back to its program-start values
bool LoadContent(std::string* error);  ///< the day-speed prices
void Register(ie::Engine& engine);     ///< the clock's parts, the toast, the office's effects and workers
} // namespace core
