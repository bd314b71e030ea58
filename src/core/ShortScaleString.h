// Large amounts as short-scale text: "999,999", "1.234 M", "2.5 B", "1 AA", "3 centillion".
#pragma once

#include <array>
#include <string>

// The two marks a number is written with. The game uses the device's; tests pass their own.
struct NumberSeparators {
    char thousands = ',';
    char decimal = '.';

    // The device's marks (ie::services().device), or ',' and '.' when no device is set.
    static NumberSeparators Device();
};

class ShortScaleString {
public:
    static constexpr int kSuffixCount = 101;

    // Suffix i stands for 1000^(i+1): " ", "M", "B", "T", "AA" .. "XX", then Latin names up
    // to "centillion".
    static const std::array<std::string, kSuffixCount>& ShortScaleReference();

    // The game always calls these with precision 3 and startShortScale 1000000: below the
    // start a grouped whole number, from it on up to `precision` truncated decimals and a
    // suffix. Zero (and anything that rounds to zero) prints as the empty string.
    static std::string parseDouble(double value, int precision, double startShortScale);
    static std::string parseDouble(double value, int precision, double startShortScale,
                                   NumberSeparators sep);

    // Single-precision variant; below the start it keeps `precision` decimals too.
    static std::string parseFloat(float value, int precision, float startShortScale);
    static std::string parseFloat(float value, int precision, float startShortScale,
                                  NumberSeparators sep);

    // Integer variant: divides by 1000 with integer division.
    static std::string parseInt(int value, int precision, int startShortScale);
    static std::string parseInt(int value, int precision, int startShortScale,
                                NumberSeparators sep);

    // The number pattern "#,#." followed by `decimals` times "#": thousands separator,
    // rounded half away from zero at the last decimal, trailing zeros dropped, no digit for a
    // zero whole part. `significantDigits` is how many digits of the value are looked at (15
    // for a double, 7 for a float), as the pattern does.
    static std::string formatPattern(double value, int decimals, int significantDigits,
                                     NumberSeparators sep);
};

// Money as the game shows it: "$" and parseDouble(v, 3, 1000000): "$999,999", "$2.5 M".
std::string MoneyText(double v);
