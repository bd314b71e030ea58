// How a score is written: the dot-grouped number and the score text posted beside it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ie::protocol {

// 1234567 -> "1.234.567" (a dot between groups of three digits).
std::string DottedNumber(uint64_t value);
// The reverse, for canonical text only: groups of exactly three digits after a first group of
// one to three, no leading zero (except "0" itself), at most 2^63-1.
std::optional<int64_t> ParseDottedNumber(std::string_view text);

// The score text of reputation R: the dotted number up to one million, then its first five
// characters followed by "*Million", "*Billion" or "*Trillion". Negative R gives "".
std::string ScoreDisplayText(int64_t reputation);

} // namespace ie::protocol
