// The twenty-eight city investments, from content/city.json.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/local_texts.h"

namespace city {

struct RowConfig {
    LocalWords names;                 ///< BuildaWhat
    std::string picture;              ///< icon of the building
    int64_t firstDayEarning = 0;      ///< ilkkazandirdigipara, E0
    const std::string& Name(int language) const; ///< "Dilimiz" 1 to 4
};

const std::vector<RowConfig>& Rows();
bool LoadContentText(const std::string& json, const std::string& sourceName, std::string* error);
bool LoadContent(std::string* error); ///< content/city.json

} // namespace city
