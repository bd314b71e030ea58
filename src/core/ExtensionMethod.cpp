// Dot-grouped whole numbers.
#include "core/ExtensionMethod.h"

#include <optional>

#include "protocol/score_text.h"

namespace {

// The range covers tab, newline, vertical tab, form feed and carriage return.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Parses an unsigned 64-bit whole number: optional blanks around it, an optional '+', or a
// '-' in front of a zero.
std::optional<uint64_t> ParseUnsigned64(const std::string& text) {
    size_t i = 0, end = text.size();
    while (i < end && IsBlank(text[i])) ++i;
    while (end > i && IsBlank(text[end - 1])) --end;
    bool minus = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        minus = text[i] == '-';
        ++i;
    }
    // Blank text or a lone sign ends here; without this test it would parse as 0.
    if (i == end) return std::nullopt;
    uint64_t value = 0;
    for (; i < end; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tested before multiplying, because unsigned overflow would wrap unnoticed. With
        // 1844674407370955161 read so far, a further digit of 5 still fits and a 6 is refused.
        if (value > (UINT64_MAX - digit) / 10) return std::nullopt; // beyond 2^64-1
        value = value * 10 + digit;
    }
    if (minus && value != 0) return std::nullopt;
    return value;
}

} // namespace

std::string ExtensionMethod::formatStringWithDot(const std::string& text) {
    const std::optional<uint64_t> value = ParseUnsigned64(text);
    return value ? ie::protocol::DottedNumber(*value) : std::string();
}

std::string ExtensionMethod::formatStringWithDot(int value) {
    // Magnitude through 64 bits, so INT_MIN has one too.
    const int64_t wide = value;
    if (wide < 0) return "-" + ie::protocol::DottedNumber(static_cast<uint64_t>(-wide));
    return ie::protocol::DottedNumber(static_cast<uint64_t>(wide));
}

std::string ExtensionMethod::formatStringWithDot(int64_t value) {
    if (value < 0) return "";
    return ie::protocol::DottedNumber(static_cast<uint64_t>(value));
}

std::string ExtensionMethod::shortPriceText(int64_t price) {
    const std::string dotted = formatStringWithDot(price);
    if (price <= 1000000) return "$" + dotted;
    // Tested from the largest down, since a price in the trillions passes the smaller tests too.
    const char* suffix = price > 1000000000000 ? "T" : price > 1000000000 ? "B" : "M";
    // The dots count among the five characters: 12345678 is dotted as 12.345.678, cut to 12.34 and
    // shown as "$12.34M". Prices that get here have at least nine characters.
    return "$" + dotted.substr(0, 5) + suffix;
}
