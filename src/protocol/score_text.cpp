// The dotted number and the score text.
#include "protocol/score_text.h"

#include <limits>

namespace ie::protocol {

std::string DottedNumber(uint64_t value) {
    const std::string digits = std::to_string(value);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        // A dot goes in wherever a multiple of three digits is still to come: in "12345" that is
        // at i = 2, giving "12.345". The i > 0 test keeps "123" from starting with a dot.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back('.');
        out.push_back(digits[i]);
    }
    return out;
}

std::optional<int64_t> ParseDottedNumber(std::string_view text) {
    constexpr uint64_t kMax = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (text.empty() || text.size() > 25) return std::nullopt; // 19 digits and 6 dots
    // The length alone fixes where the dots must be: "12.345" has 6 characters, 6 % 4 = 2, so a
    // dot is due at index 2. A remainder of 0, as for "1234", fits no valid grouping.
    const size_t firstGroup = text.size() % 4; // a first group of g digits, then 4 per group
    if (firstGroup == 0) return std::nullopt;
    if (text.size() > 1 && text[0] == '0') return std::nullopt;
    uint64_t value = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool dotHere = i >= firstGroup && (i - firstGroup) % 4 == 0;
        const char c = text[i];
        if (dotHere) {
            if (c != '.') return std::nullopt;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tested before the multiplication, so value * 10 + digit can never exceed kMax.
        if (value > (kMax - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return static_cast<int64_t>(value);
}

std::string ScoreDisplayText(int64_t r) {
    if (r < 0) return "";
    const std::string dotted = DottedNumber(static_cast<uint64_t>(r));
    // Tested in this order; the last that applies wins.
    std::string text = dotted;
    // Five characters include the dot, and the rest is cut, not rounded: 1234567 gives
    // "1.234*Million" and 12345678 gives "12.34*Million".
    if (r > 1000000LL) text = dotted.substr(0, 5) + "*Million";
    if (r > 1000000000LL) text = dotted.substr(0, 5) + "*Billion";
    if (r > 1000000000000LL) text = dotted.substr(0, 5) + "*Trillion";
    return text;
}

} // namespace ie::protocol
