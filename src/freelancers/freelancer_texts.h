// The hire screen's own words in the four languages.
#pragma once

#include <string>

namespace freelancers {
enum class Text { Hire, Seconds, OpensIn, OpenNow, HireFirst, Hired, EarnsPerCycle, GroupTitle };
const std::string& Say(Text id);               ///< in the language chosen now
const std::string& Say(Text id, int language); ///< "Dilimiz" 1 to 4
inline const std::string& SecondsUnit() { return Say(Text::Seconds); }
} // namespace freelancers
