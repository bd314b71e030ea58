// Dot-grouped whole numbers from text, int32 and int64.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "core/ExtensionMethod.h"

namespace {

// Checks one overloaded formatter that groups digits in threes with dots, given text, an int or an
// int64_t. Each test compares returned strings with literals, from a table or one by one. Text
// that is not an unsigned 64-bit whole number gives an empty string, while the int overload keeps
// a minus sign.
TEST(ExtensionMethodTest, TextOfUnsignedWholeNumbers) {
    struct Case { const char* text; const char* expected; };
    const Case cases[] = {
        {"0", "0"},
        {"7", "7"},
        {"999", "999"},
        {"1000", "1.000"},
        {"1500", "1.500"},
        {"1234567", "1.234.567"},
        {"007", "7"},
        {" 42 ", "42"},
        {"+1200", "1.200"},
        {"-0", "0"},
        {"18446744073709551615", "18.446.744.073.709.551.615"}, // 2^64-1
        // Not an unsigned 64-bit whole number: empty.
        {"-5", ""},
        {"12.5", ""},
        {"", ""},
        {"   ", ""},
        {"+", ""},
        {"1e5", ""},
        {"12 34", ""},
        {"0x10", ""},
        {"18446744073709551616", ""}, // 2^64
        {"99999999999999999999", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ExtensionMethod::formatStringWithDot(std::string(c.text)), c.expected) << '"' << c.text << '"';
    // A string literal must also reach the text overload without a cast.
    EXPECT_EQ(ExtensionMethod::formatStringWithDot("1234567"), "1.234.567");
}

// The minus sign is not counted as a digit, so -999 gets no dot and -1000 gets one. INT_MIN has no
// positive counterpart in int, so its row fails if the value is simply negated.
TEST(ExtensionMethodTest, Int32KeepsTheSign) {
    struct Case { int value; const char* expected; };
    const Case cases[] = {
        {0, "0"},
        {1200, "1.200"},
        {-5, "-5"},
        {-1234, "-1.234"},
        {-999, "-999"},
        {-1000, "-1.000"},
        {INT_MAX, "2.147.483.647"},
        {INT_MIN, "-2.147.483.648"},
    };
    for (const auto& c : cases) EXPECT_EQ(ExtensionMethod::formatStringWithDot(c.value), c.expected) << c.value;
}

TEST(ExtensionMethodTest, Int64GoesThroughItsText) {
    EXPECT_EQ(ExtensionMethod::formatStringWithDot(int64_t{100}), "100");
    EXPECT_EQ(ExtensionMethod::formatStringWithDot(int64_t{5000000000}), "5.000.000.000");
    EXPECT_EQ(ExtensionMethod::formatStringWithDot(INT64_MAX), "9.223.372.036.854.775.807");
    // An int64_t follows the rules for text, so -5 is empty here while the int -5 gives "-5".
    EXPECT_EQ(ExtensionMethod::formatStringWithDot(int64_t{-5}), "");
    EXPECT_EQ(ExtensionMethod::formatStringWithDot(INT64_MIN), "");
}

} // namespace
