// Short-scale text of amounts and the grouped-number pattern behind it.
#include "core/ShortScaleString.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "platform/services.h"

NumberSeparators NumberSeparators::Device() {
    NumberSeparators sep;
    // The marks are read anew on each call; nothing is cached here.
    if (const ie::IDevice* device = ie::services().device) {
        // A NUL mark would cut the text short; keep the default then.
        if (device->ThousandsSeparator() != '\0') sep.thousands = device->ThousandsSeparator();
        if (device->DecimalMark() != '\0') sep.decimal = device->DecimalMark();
    }
    return sep;
}

namespace {

// The position in the table is the meaning: an entry added or removed in the middle shifts the
// value of those after it. The first entry is a space, so a number shown in thousands ends in
// blanks instead of a name.
constexpr const char* kSuffixes[] = {
    " ", "M", "B", "T",
    "AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH", "II", "JJ", "KK", "LL",
    "MM", "NN", "OO", "PP", "QQ", "RR", "SS", "TT", "UU", "VV", "WW", "XX",
    "octovigintillion", "novemvigitillion",
    "trigintillion", "untrigintillion", "duotrigintillion", "tretrigintillion",
    "quattuortrigintillion", "quintrigintillion", "sextrigintillion",
    "septentrigintillion", "octotrigintillion", "novemtrigintillion",
    "quadragintillion", "unquadragintillion", "duoquadragintillion", "trequadragintillion",
    "quattuorquadragintillion", "quinquadragintillion", "sexquadragintillion",
    "septenquadragintillion", "octoquadragintillion", "novemquadragintillion",
    "quinquagintillion", "unquinquagintillion", "duoquinquagintillion", "trequinquagintillion",
    "quattuorquinquagintillion", "quinquinquagintillion", "sexquinquagintillion",
    "septenquinquagintillion", "octoquinquagintillion", "novemquinquagintillion",
    "sexagintillion", "unsexagintillion", "duosexagintillion", "tresexagintillion",
    "quattuorsexagintillion", "quinsexagintillion", "sexsexagintillion",
    "septensexagintillion", "octosexagintillion", "novemsexagintillion",
    "septuagintillion", "unseptuagintillion", "duoseptuagintillion", "treseptuagintillion",
    "quattuorseptuagintillion", "quinseptuagintillion", "sexseptuagintillion",
    "septenseptuagintillion", "octoseptuagintillion", "novemseptuagintillion",
    "octogintillion", "unoctogintillion", "duooctogintillion", "treoctogintillion",
    "quattuoroctogintillion", "quinoctogintillion", "sexoctogintillion",
    "septenoctogintillion", "octooctogintillion", "novemoctogintillion",
    "nonagintillion", "unnonagintillion", "duononagintillion", "trenonagintillion",
    "quattuornonagintillion", "quinnonagintillion", "sexnonagintillion",
    "septennonagintillion", "octononagintillion", "novemnonagintillion",
    "centillion",
};
// The array takes its length from its initialisers, and the copy loop in ShortScaleReference runs
// to kSuffixCount, so a missing name would make that loop read past the end.
static_assert(std::size(kSuffixes) == ShortScaleString::kSuffixCount, "one suffix per power of 1000");

// Decimals the pattern can meaningfully show; more would only print zeros that get dropped.
constexpr int kMaxDecimals = 40;

// Brings a negative precision to 0 decimals for the pattern; ScaleFactor gets the precision
// unclamped.
int PatternDecimals(int precision) { return std::clamp(precision, 0, kMaxDecimals); }

// 10^precision, rounded once to single precision as the amounts' scale factor is.
float ScaleFactor(int precision) {
    // Powers of ten up to 10^10 fit a float exactly, so precision 3 scales by exactly 1000.
    return static_cast<float>(std::pow(10.0, static_cast<double>(precision)));
}

} // namespace

const std::array<std::string, ShortScaleString::kSuffixCount>& ShortScaleString::ShortScaleReference() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::array<std::string, kSuffixCount> table = [] {
        std::array<std::string, kSuffixCount> t;
        for (int i = 0; i < kSuffixCount; ++i) t[static_cast<size_t>(i)] = kSuffixes[i];
        return t;
    }();
    return table;
}

// Rounds on the printed decimal digits instead of on the binary value. 1234.5 with 0 decimals
// gives digits 12345 and intLen 4; 1234 is kept, the next digit 5 rounds it up, and the result is
// "1,235".
std::string ShortScaleString::formatPattern(double value, int decimals, int significantDigits,
                                            NumberSeparators sep) {
    // Handled first because printf writes these as words, which would leave no digits to work on.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    // At least 1, because the precision passed to printf is one less and must not be negative; 17
    // digits are enough to tell two doubles apart, and they fit buf with room for the exponent.
    significantDigits = std::clamp(significantDigits, 1, 17);
    const bool negative = value < 0;
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0) return "";

    // The value's leading digits and its decimal exponent: magnitude = 0.DIGITS x 10^intLen.
    char buf[64];
    // printf already rounds to significantDigits here, so the rounding below works on digits that
    // were rounded once.
    std::snprintf(buf, sizeof buf, "%.*e", significantDigits - 1, magnitude);
    std::string digits;
    const char* c = buf;
    // Taking digits alone also skips the decimal mark, whichever one the C locale makes printf
    // write.
    for (; *c && *c != 'e'; ++c) {
        if (*c >= '0' && *c <= '9') digits.push_back(*c);
    }
    const int exponent = (*c == 'e') ? std::atoi(c + 1) : 0;
    int intLen = exponent + 1;

    // Keep the digits up to the last decimal and round half away from zero on the next one.
    int keep = intLen + decimals;
    std::string kept;
    // For example 0.04 with 0 decimals has intLen -1 and keep -1, and even its first digit is too
    // far right to round up. With keep 0 the first digit still decides: 0.5 becomes "1".
    if (keep < 0) return ""; // everything lies below the last decimal shown
    if (keep < static_cast<int>(digits.size())) {
        kept = digits.substr(0, static_cast<size_t>(keep));
        if (digits[static_cast<size_t>(keep)] >= '5') {
            // Carries leftwards through nines and stops at the first digit that can be raised; at
            // keep 0 the loop does not run and i stays -1.
            int i = keep - 1;
            for (; i >= 0; --i) {
                char& d = kept[static_cast<size_t>(i)];
                if (d == '9') {
                    d = '0';
                } else {
                    ++d;
                    break;
                }
            }
            // The carry ran off the front, so the number gains a digit: 999.5 with 0 decimals
            // turns 999 into 000, then 1000, and intLen goes from 3 to 4.
            if (i < 0) {
                kept.insert(kept.begin(), '1');
                ++intLen;
            }
        }
    } else {
        // Pads with zeros so that kept reaches the last decimal; a value with more whole digits
        // than significantDigits needs them for its size, and the split below relies on that
        // length.
        kept = digits + std::string(static_cast<size_t>(keep) - digits.size(), '0');
    }

    std::string whole, fraction;
    if (intLen > 0) {
        whole = kept.substr(0, static_cast<size_t>(intLen));
        fraction = kept.substr(static_cast<size_t>(intLen));
    } else {
        // The zeros between the decimal mark and the first digit: 0.05 has intLen -1, so one zero
        // goes before the 5 and the text is ".05".
        fraction = std::string(static_cast<size_t>(-intLen), '0') + kept;
    }
    const size_t firstNonZero = whole.find_first_not_of('0');
    whole = (firstNonZero == std::string::npos) ? std::string() : whole.substr(firstNonZero);
    const size_t lastNonZero = fraction.find_last_not_of('0');
    fraction = (lastNonZero == std::string::npos) ? std::string() : fraction.substr(0, lastNonZero + 1);
    // Comes before the sign is written, so a negative value that rounds away leaves no lone "-".
    if (whole.empty() && fraction.empty()) return "";

    std::string out;
    if (negative) out.push_back('-');
    for (size_t i = 0; i < whole.size(); ++i) {
        // Counts the digits still to come: in 1234567 the mark goes before the second digit (6
        // left) and the fifth (3 left), giving 1,234,567.
        if (i > 0 && (whole.size() - i) % 3 == 0 && sep.thousands != '\0') out.push_back(sep.thousands);
        out.push_back(whole[i]);
    }
    if (!fraction.empty()) {
        out.push_back(sep.decimal);
        out += fraction;
    }
    return out;
}

namespace {

// From the start on: the magnitude b divided by 1000 per suffix, truncated to `precision`
// decimals with the sign, in the value's own precision (double or float).
template <class T>
std::string WithSuffix(T b, int sign, float p, int precision, int significantDigits, NumberSeparators sep) {
    // Starts at -1 so that the first division selects suffix 0. Callers must pass b of at least
    // 1000, or i would still be -1 when it is used as an index.
    int i = -1;
    // 1,234,567 is divided twice and ends as 1.234567 with i = 1, "M". The bound on i stops at the
    // last suffix, whose number may then be 1000 or more.
    while (b >= 1000 && i < ShortScaleString::kSuffixCount - 1) {
        b /= 1000;
        ++i;
    }
    // The sign goes in before floor, which moves towards minus infinity: at precision 3, 1,234,567
    // shows as 1.234 M and -1,234,567 as -1.235 M.
    const T v = std::floor(static_cast<T>(sign) * b * p) / p;
    return ShortScaleString::formatPattern(v, PatternDecimals(precision), significantDigits, sep) + " " +
           ShortScaleString::ShortScaleReference()[static_cast<size_t>(i)];
}

} // namespace

std::string ShortScaleString::parseDouble(double value, int precision, double startShortScale) {
    return parseDouble(value, precision, startShortScale, NumberSeparators::Device());
}

std::string ShortScaleString::parseDouble(double value, int precision, double startShortScale,
                                          NumberSeparators sep) {
    // NaN fails both comparisons below, so without this return it would reach WithSuffix with no
    // division done and no valid suffix index.
    if (std::isnan(value)) return formatPattern(value, 0, 15, sep);
    const float p = ScaleFactor(precision);
    const int sign = value < 0 ? -1 : 1;
    double b = std::fabs(value);
    // The test against 1000 holds even for a smaller startShortScale, since WithSuffix needs at
    // least one division. Floor keeps `precision` decimals, then the pattern rounds to a whole
    // number: 12.5 gives "13", and 999,999.5 gives "1,000,000" without a suffix.
    if (b < 1000 || b < startShortScale) return formatPattern(std::floor(b * sign * p) / p, 0, 15, sep);
    return WithSuffix(b, sign, p, precision, 15, sep);
}

std::string ShortScaleString::parseFloat(float value, int precision, float startShortScale) {
    return parseFloat(value, precision, startShortScale, NumberSeparators::Device());
}

std::string ShortScaleString::parseFloat(float value, int precision, float startShortScale,
                                         NumberSeparators sep) {
    if (std::isnan(value)) return formatPattern(value, 0, 7, sep);
    const float p = ScaleFactor(precision);
    const int sign = value < 0 ? -1 : 1;
    float b = std::fabs(value);
    if (b < 1000 || b < startShortScale) {
        // Unlike parseDouble this passes the decimals on, so 12.5 stays "12.5" at precision 3.
        const float v = std::floor(b * static_cast<float>(sign) * p) / p;
        return formatPattern(v, PatternDecimals(precision), 7, sep);
    }
    return WithSuffix(b, sign, p, precision, 7, sep);
}

std::string ShortScaleString::parseInt(int value, int precision, int startShortScale) {
    return parseInt(value, precision, startShortScale, NumberSeparators::Device());
}

std::string ShortScaleString::parseInt(int value, int precision, int startShortScale,
                                       NumberSeparators sep) {
    // Negative values are below 1000 and leave here, so they print in full whatever their size.
    if (value < 1000 || value < startShortScale) return formatPattern(value, 0, 15, sep);
    int v = value;
    int i = -1;
    // Each division drops the remainder: 1,999,999 becomes 1999, then 1, and prints as "1 M".
    while (v > 999 && i < kSuffixCount - 1) {
        v /= 1000;
        ++i;
    }
    // v is whole, so the pattern has no decimals to show whatever the precision.
    return formatPattern(v, PatternDecimals(precision), 15, sep) + " " +
           ShortScaleReference()[static_cast<size_t>(i)];
}

// The "$" is put in front of whatever parseDouble returns: zero gives "$" alone, and -5 gives
// "$-5".
std::string MoneyText(double v) { return "$" + ShortScaleString::parseDouble(v, 3, 1000000); }
