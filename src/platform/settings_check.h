// Every setting the game knows, with its kind and the values it may take (one table in
// settings_check.cpp). The start checks the settings as they stand after the shipped
// defaults, the user's file and the --set flags: a bad one stops it with a message naming
// where it came from, the key and the value (never the value of a secret).
#pragma once

#include <string>

namespace ie {

class Config;

// True when every setting is known and within its range; else *error is the first problem,
// such as "--set http.timeoutSeconds=abc: expected a whole number from 1 to 600".
bool CheckSettings(const Config& config, std::string* error);

} // namespace ie
