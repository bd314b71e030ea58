// The subsystems of the game in one table: what the game asks of each one as a whole. A new
// subsystem adds one row (and its folder a row in src/layers.txt).
#pragma once

#include <span>
#include <string>

#include "base/game_reset.h"

namespace ie {
class Engine;
}

struct Subsystem {
    const char* name;
    void (*reset)();                           ///< its statics back to program start
    bool (*loadContent)(std::string* error);   ///< its content files; null when it has none
    void (*registerParts)(ie::Engine& engine); ///< its prefabs and scenes; null when none
};

std::span<const Subsystem> GameSubsystems();

// Each subsystem checks its own file, in table order; the first problem stops the start.
bool LoadSubsystemContent(std::string* error);

// Every subsystem's prefabs and scenes, in table order.
void RegisterSubsystemParts(ie::Engine& engine);
