// The welcome-back card's words in the four languages.
#pragma once

#include <cstdint>
#include <string>

namespace offline {

enum class Text { Welcome, Capped, City, Apps, Freelancers, Total, Collect };
const std::string& Say(Text id);
std::string AwayLine(int64_t seconds);   ///< "You were away 3 h 05 min"
std::string DaysCount(int days);         ///< "108 days"
std::string CyclesCount(int cycles);     ///< "18 × 10 min"
std::string DaysPassedLine(int days);    ///< "The calendar moved on 108 days"

} // namespace offline
