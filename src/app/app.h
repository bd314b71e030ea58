// The game's entry point, free of SDL so that main() needs nothing but this.
#pragma once

#include <string>
#include <vector>

namespace ie::app {

// Parses the arguments, starts the game and returns the process exit code.
int RunApp(const std::vector<std::string>& args);

} // namespace ie::app
