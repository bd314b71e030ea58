// Whole numbers with a dot between groups of three digits: 1234567 -> "1.234.567".
#pragma once

#include <cstdint>
#include <string>

class ExtensionMethod {
public:
    // The text of a non-negative whole number (an unsigned 64-bit value; surrounding blanks
    // and a leading '+' are accepted), dot-grouped. Anything else ("-5", "12.5", "",
    // a value above 2^64-1) gives the empty string.
    static std::string formatStringWithDot(const std::string& text);
    static std::string formatStringWithDot(const char* text) { return formatStringWithDot(std::string(text ? text : "")); }

    // An int32, dot-grouped, negative values with a leading minus sign: -1234 -> "-1.234".
    static std::string formatStringWithDot(int value);

    // A 64-bit counter shown through its decimal text, as the string form does: negative
    // values give the empty string. (Kept separate so an int64 is never narrowed to int.)
    static std::string formatStringWithDot(int64_t value);

    // A price as the hire and build buttons show it: "$1.000.000" up to a million, above it
    // the first five characters of the dotted text and "M", "B" or "T" ("$1.000M", "$125.0M").
    static std::string shortPriceText(int64_t price);
};
