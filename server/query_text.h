// Text handling of the score service: strict query parsing, UTF-8 checks, name cleaning,
// HTML escaping and the score's display forms (the same rules the game uses).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ies {

// "%XY" escapes with two hex digits; "+" is a space (form encoding, as PHP reads a query).
// A lone or malformed "%" gives nullopt.
std::optional<std::string> PercentDecode(std::string_view text);

struct QueryParam {
    std::string key;
    std::string value; ///< decoded
};

// Splits "a=1&b=2" into decoded pairs. Refuses (with *why) a pair without "=", an empty key,
// a bad escape, a key given twice, or more than maxParams pairs.
bool ParseQuery(std::string_view query, size_t maxParams, std::vector<QueryParam>* out, std::string* why);

bool IsValidUtf8(std::string_view text);
size_t CountCodePoints(std::string_view validUtf8);
// The first n code points of valid UTF-8.
std::string FirstCodePoints(std::string_view validUtf8, size_t n);

// A name as it may be shown: ";" (the ranking's field separator), control characters
// (C0, DEL, C1) and bidirectional overrides removed, surrounding blanks trimmed.
// Input must be valid UTF-8.
std::string CleanName(std::string_view validUtf8);

// &, <, >, " and ' as entities.
std::string HtmlEscape(std::string_view text);

// Canonical decimal: digits only, no sign, no leading zero (except "0"), fits the type.
std::optional<int64_t> ParseCanonicalInt64(std::string_view text);

// 1234567 -> "1.234.567" (dots between groups of three digits).
std::string DottedNumber(uint64_t value);

// The score text the game posts with its reputation R: the dotted number up to one million,
// then its first five characters followed by "*Million", "*Billion" or "*Trillion".
std::string ScoreDisplayText(int64_t reputation);

// Outside text fit for one log line: printable ASCII kept, other bytes as '?', cut after
// maxBytes (then "...").
std::string LoggableText(std::string_view text, size_t maxBytes);

// Constant-time comparison of equal-length secrets (hash digests).
bool EqualConstantTime(std::string_view a, std::string_view b);

} // namespace ies
