// The travel's tunable numbers, from content/travel.json.
#pragma once

#include <cstdint>
#include <string>

namespace travel {

struct TravelContent {
    int64_t startCapitalStep = 100000; ///< a country's start capital is (place + 1) times this
    int restorePoints = 5;             ///< restore points kept, the newest first
};

bool LoadContent(std::string* error);
bool LoadContentText(const std::string& json, const std::string& sourceName, std::string* error);
const TravelContent& Content();

} // namespace travel
