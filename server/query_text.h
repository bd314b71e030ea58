// Text handling of the score service: strict query parsing, HTML escaping and log-safe text.
// UTF-8 checks, name cleaning and the score texts are the protocol's, shared with the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/player_name.h"
#include "protocol/score_text.h"

namespace ies {

using ie::protocol::CleanName;
using ie::protocol::CountCodePoints;
using ie::protocol::DottedNumber;
using ie::protocol::FirstCodePoints;
using ie::protocol::IsValidUtf8;
using ie::protocol::ScoreDisplayText;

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

// &, <, >, " and ' as entities.
std::string HtmlEscape(std::string_view text);

// Canonical decimal: digits only, no sign, no leading zero (except "0"), fits the type.
std::optional<int64_t> ParseCanonicalInt64(std::string_view text);

// Outside text fit for one log line: printable ASCII kept, other bytes as '?', cut after
// maxBytes (then "...").
std::string LoggableText(std::string_view text, size_t maxBytes);

// Constant-time comparison of equal-length secrets (hash digests).
bool EqualConstantTime(std::string_view a, std::string_view b);

} // namespace ies
