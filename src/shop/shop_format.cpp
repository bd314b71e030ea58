/*
 * Shortens a number above a million by cutting its dotted text, without rounding, and tests the
 * largest limit first so that a value gets its highest suffix.
 */
#include "shop/shop_format.h"

#include "core/ExtensionMethod.h"

std::optional<std::string> ScaledDotted(int64_t value, ScaleCut cut, std::string_view tail) {
    if (value <= 1000000) return std::nullopt;
    const std::string dotted = ExtensionMethod::formatStringWithDot(value);
    // The dots count as characters: at five, 12.345.678 becomes "12.34 M" and 123.456.789 becomes
    // "123.4 M".
    auto cutTo = [&](size_t chars, const char* suffix) { return dotted.substr(0, chars) + suffix + std::string(tail); };
    if (value > 1000000000000LL) return cutTo(cut.trillions, " T");
    if (value > 1000000000LL) return cutTo(cut.billions, " B");
    return cutTo(cut.millions, " M");
}
