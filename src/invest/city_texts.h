// The investment screen's own words in the four languages.
#pragma once

#include <string>

namespace city {
std::string LevelRequiredText(int level);          ///< "+8 Level Required"
std::string BuildText(const std::string& what);    ///< "Build a Bakery ,New Investment"
const std::string& OneDayText();                   ///< "1 Day"
enum class Text { Build, YourCity, DailyPay };
const std::string& Say(Text id);
} // namespace city
