// The named investments' look and fans, and the valley buildings, from content/invest.json.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/local_texts.h"

namespace portfolio {

struct InvestmentLook {
    LocalWords place;          ///< yerinismi, in the upgrade text
    int fan = 0;          ///< fans per unit of the random factor
    std::string picture;  ///< the building's icon
};

struct ValleyBuilding {
    LocalWords name;
    std::string picture;
    int price = 0; ///< money
    int daily = 0; ///< its pay each day start before the Silicon upgrade
};

struct Content {
    std::vector<InvestmentLook> investments; ///< k = 1 to 11 at positions 0 to 10
    std::vector<ValleyBuilding> valley;      ///< i = 0 to at most 12
};

const Content& Loaded(); ///< reads the file itself when the start's check has not run
bool LoadContentText(const std::string& json, const std::string& sourceName, std::string* error);
bool LoadContent(std::string* error); ///< content/invest.json

} // namespace portfolio
