// Command-line options of the game binary.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ie::app {

struct AppOptions {
    bool headless = false;
    bool help = false;
    std::string savePath;        ///< empty: DataDir()/save.db
    std::string scriptPath;      ///< empty: none; "-" reads standard input
    std::string configPath;      ///< empty: ConfigDir()/config.json
    std::string screenshotOnExit; ///< empty: none
    std::vector<std::pair<std::string, std::string>> overrides; ///< --set key=value, in order
};

// Parses argv[1..]. On a bad argument returns nullopt and sets *error to a line for the user.
std::optional<AppOptions> ParseArgs(const std::vector<std::string>& args, std::string* error);

// The --help text.
std::string UsageText();

} // namespace ie::app
