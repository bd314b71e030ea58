// Short-scale amounts: the money label's edge cases, the suffix table and the separators.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "core/ShortScaleString.h"
#include "platform/engine.h"
#include "platform/services.h"

namespace {

// Checks how amounts become short-scale text: a grouped whole number below a start value, and a
// scaled number with a suffix from there on. The early tests pass explicit separators, so they
// need no engine. The last fixture runs an engine around a fake device and uses the overloads
// without separators, which take their marks from that device. In both constants the thousands
// mark comes first and the decimal mark second.
const NumberSeparators kEnglish{',', '.'};
const NumberSeparators kTurkish{'.', ','};

// Fixes three decimals, a start of one million and English marks, so the tables below vary only
// the amount.
std::string Money(double v) { return ShortScaleString::parseDouble(v, 3, 1000000, kEnglish); }

struct DoubleCase {
    double value;
    const char* expected;
};

// From the start on, the amount is divided by the largest fitting power of 1000 and floored to the
// precision. The suffix index is that power minus one: 1e15 is 1000^5, so index 4, "AA". The floor
// explains the unequal pair 1234567 and -1234567: 1.234567 becomes 1.234, but -1.234567 becomes
// -1.235.
TEST(ShortScaleStringTest, ParseDoubleWithTheGameArguments) {
    const DoubleCase cases[] = {
        {0, ""},              // no digit for zero
        {0.4, ""},            // rounds to zero
        {0.5, "1"},           // half away from zero
        {0.6, "1"},
        {-0.4, ""},           // no lone minus sign
        {10, "10"},           // the cash label with no money
        {999, "999"},
        {1000, "1,000"},
        {999999, "999,999"},
        {999999.4, "999,999"},
        {999999.6, "1,000,000"}, // the whole-number pattern rounds
        {-999999, "-999,999"},
        {1000000, "1 M"},
        {1234567, "1.234 M"},    // truncated, not rounded
        {1999999, "1.999 M"},
        {999999999, "999.999 M"},
        {1000000000, "1 B"},
        {2500000000.0, "2.5 B"},
        {1e12, "1 T"},
        {-1234567, "-1.235 M"},  // the floor goes toward minus infinity
        {-1000000, "-1 M"},
        {1e15, "1 AA"},
        {1.5e18, "1.5 BB"},
        {1e84, "1 XX"},
        {1e87, "1 octovigintillion"},
        {1e90, "1 novemvigitillion"},
        {1.5005e303, "1.5 centillion"},
        {2.50055e307, "25,005.5 centillion"}, // beyond 1000^101 the suffix stays
    };
    for (const auto& c : cases) EXPECT_EQ(Money(c.value), c.expected) << "value " << c.value;
}

// The branch is chosen from the amount before rounding, so 999.9 stays in the whole-number pattern
// and then rounds up to 1,000 without a suffix.
TEST(ShortScaleStringTest, StartAndPrecisionArguments) {
    // Below 1000 the whole-number pattern is used whatever the start.
    EXPECT_EQ(ShortScaleString::parseDouble(999.9, 3, 0, kEnglish), "1,000");
    // 1500 is 1.5 x 1000^1, which selects index 0. The joining space and the entry's own space
    // give the two trailing spaces.
    EXPECT_EQ(ShortScaleString::parseDouble(1500, 3, 0, kEnglish), "1.5  "); // index 0 is a space
    // With no decimals the floor alone decides: 1.234567 becomes 1, with no decimal mark left
    // behind.
    EXPECT_EQ(ShortScaleString::parseDouble(1234567, 0, 1000000, kEnglish), "1 M");
    EXPECT_EQ(ShortScaleString::parseDouble(1234567, 1, 1000000, kEnglish), "1.2 M");
    EXPECT_EQ(ShortScaleString::parseDouble(1234567, 5, 1000000, kEnglish), "1.23456 M");
    // A start above the amount keeps the grouped whole number.
    EXPECT_EQ(ShortScaleString::parseDouble(123456789, 3, 1e12, kEnglish), "123,456,789");
}

// NaN comes back without a suffix, while both infinities take the last one, so no odd value may
// index past the end of the table.
TEST(ShortScaleStringTest, ParseDoubleNeverFailsOnOddValues) {
    EXPECT_EQ(Money(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(Money(std::numeric_limits<double>::infinity()), "Infinity centillion");
    EXPECT_EQ(Money(-std::numeric_limits<double>::infinity()), "-Infinity centillion");
    // Past the last suffix the number in front grows instead.
    for (double v : {5e306, 1e307, 1e308, std::numeric_limits<double>::max()}) {
        const std::string text = Money(v);
        const size_t at = text.find(" centillion");
        ASSERT_NE(at, std::string::npos) << text;
        // The grouping commas have to go before parsing, because std::stod stops at the first
        // character it cannot read: "5,000" would give 5. For 5e306 the number in front is 5e306 /
        // 1e303 = 5000.
        std::string number = text.substr(0, at);
        std::erase(number, ',');
        EXPECT_GE(std::stod(number), 1000.0) << text;
    }
}

// The table has four parts in a fixed order: a space for thousands, the letters M, B and T,
// doubled letters, then Latin names. A suffix is found by position alone, so inserting or removing
// an entry would shift the unit of each larger amount.
TEST(ShortScaleStringTest, SuffixTable) {
    const auto& ref = ShortScaleString::ShortScaleReference();
    // Stops the test on a wrong size, because the checks below index up to 100.
    ASSERT_EQ(ref.size(), 101u);
    EXPECT_EQ(ref[0], " ");
    EXPECT_EQ(ref[1], "M");
    EXPECT_EQ(ref[2], "B");
    EXPECT_EQ(ref[3], "T");
    // Doubled letters fill indices 4 to 27, from "AA" to "XX".
    for (int i = 0; i < 24; ++i) {
        const char letter = static_cast<char>('A' + i);
        EXPECT_EQ(ref[static_cast<size_t>(4 + i)], std::string(2, letter)) << "index " << 4 + i;
    }
    // Samples both the plain tens and the compound names, where a prefix such as "quin" or
    // "septen" is joined to the ten's name.
    const std::pair<int, const char*> named[] = {
        {28, "octovigintillion"},  {29, "novemvigitillion"},       {30, "trigintillion"},
        {31, "untrigintillion"},   {33, "tretrigintillion"},       {34, "quattuortrigintillion"},
        {35, "quintrigintillion"}, {37, "septentrigintillion"},    {39, "novemtrigintillion"},
        {40, "quadragintillion"},  {41, "unquadragintillion"},     {49, "novemquadragintillion"},
        {50, "quinquagintillion"}, {55, "quinquinquagintillion"},  {60, "sexagintillion"},
        {66, "sexsexagintillion"}, {70, "septuagintillion"},       {77, "septenseptuagintillion"},
        {80, "octogintillion"},    {88, "octooctogintillion"},     {90, "nonagintillion"},
        {99, "novemnonagintillion"}, {100, "centillion"},
    };
    for (const auto& [i, name] : named) EXPECT_EQ(ref[static_cast<size_t>(i)], name) << "index " << i;
    // Every Latin name is a distinct "-illion".
    for (int i = 28; i < 101; ++i) {
        const std::string& s = ref[static_cast<size_t>(i)];
        // The substr below needs at least six characters, since the unsigned subtraction would
        // wrap for a shorter name.
        EXPECT_GE(s.size(), 6u);
        EXPECT_EQ(s.substr(s.size() - 6), "illion") << s;
        // Comparing only with earlier entries covers each pair once. Two equal names would make
        // amounts of different size look the same.
        for (int j = 28; j < i; ++j) EXPECT_NE(s, ref[static_cast<size_t>(j)]) << i << " " << j;
    }
}

// Unlike parseDouble, the float version keeps decimals below the start too, floored to the
// precision. At or above the start it scales and picks the suffix in the same way.
TEST(ShortScaleStringTest, ParseFloatKeepsDecimalsBelowTheStart) {
    using S = ShortScaleString;
    EXPECT_EQ(S::parseFloat(0.f, 3, 1000000.f, kEnglish), "");
    EXPECT_EQ(S::parseFloat(12.5f, 3, 1000000.f, kEnglish), "12.5");
    EXPECT_EQ(S::parseFloat(12.3456f, 3, 1000000.f, kEnglish), "12.345"); // truncated by the floor
    EXPECT_EQ(S::parseFloat(0.25f, 3, 1000000.f, kEnglish), ".25");       // the pattern has no leading zero
    EXPECT_EQ(S::parseFloat(1234.75f, 2, 1000000.f, kEnglish), "1,234.75");
    EXPECT_EQ(S::parseFloat(123456.75f, 2, 1000000.f, kEnglish), "123,456.8"); // a float shows 7 digits
    EXPECT_EQ(S::parseFloat(1234567.f, 3, 1000000.f, kEnglish), "1.234 M");
    EXPECT_EQ(S::parseFloat(-1234567.f, 3, 1000000.f, kEnglish), "-1.235 M");
    EXPECT_EQ(S::parseFloat(2.5e9f, 3, 1000000.f, kEnglish), "2.5 B");
    // The largest float is about 3.4028e38, or 340.28 x 1000^12, so the index is 11 and the suffix
    // "HH". Only both ends of the text are compared, which leaves the decimals open.
    const std::string top = S::parseFloat(std::numeric_limits<float>::max(), 3, 1000000.f, kEnglish);
    EXPECT_EQ(top.substr(0, 4), "340.") << top; // about 340 x 1000^12
    EXPECT_EQ(top.substr(top.size() - 3), " HH") << top;
}

// The quotient is a whole number, so the precision argument has no visible effect in these cases.
// The start is compared with the signed value: -5000000 stays a grouped number, whereas
// parseDouble turns -1000000 into "-1 M".
TEST(ShortScaleStringTest, ParseIntDividesWithIntegers) {
    using S = ShortScaleString;
    struct Case { int value; const char* expected; };
    const Case cases[] = {
        {0, ""},
        {999, "999"},
        {999999, "999,999"},
        {1000000, "1 M"},
        {1999999, "1 M"},          // integer division drops the rest
        {999999999, "999 M"},
        {1000000000, "1 B"},
        {INT_MAX, "2 B"},
        {-1234, "-1,234"},         // negative amounts are below the start
        {-5000000, "-5,000,000"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const auto& c : cases) EXPECT_EQ(S::parseInt(c.value, 3, 1000000, kEnglish), c.expected) << c.value;
    // 5000 / 1000 is 5 at index 0, whose entry is a space, hence two trailing spaces again.
    EXPECT_EQ(S::parseInt(5000, 3, 1000, kEnglish), "5  ");
}

// The marks change only the punctuation. Digits, rounding and suffixes match the English results
// above.
TEST(ShortScaleStringTest, SeparatorsComeFromTheCaller) {
    EXPECT_EQ(ShortScaleString::parseDouble(999999, 3, 1000000, kTurkish), "999.999");
    EXPECT_EQ(ShortScaleString::parseDouble(1234567, 3, 1000000, kTurkish), "1,234 M");
    EXPECT_EQ(ShortScaleString::parseDouble(2.50055e307, 3, 1000000, kTurkish), "25.005,5 centillion");
    EXPECT_EQ(ShortScaleString::parseFloat(1234.5f, 1, 1000000.f, kTurkish), "1.234,5");
}

// This pattern rounds half away from zero at the last kept decimal, where the scaled amounts are
// floored first. Trailing zeros and a leading zero are dropped, so 9.9996 carries up to a bare
// "10" and 0.0005 becomes ".001".
TEST(ShortScaleStringTest, FormatPatternRounding) {
    using S = ShortScaleString;
    EXPECT_EQ(S::formatPattern(2.5, 0, 15, kEnglish), "3");
    EXPECT_EQ(S::formatPattern(-2.5, 0, 15, kEnglish), "-3");
    EXPECT_EQ(S::formatPattern(1.0005, 3, 15, kEnglish), "1.001");
    EXPECT_EQ(S::formatPattern(9.9996, 3, 15, kEnglish), "10");
    EXPECT_EQ(S::formatPattern(0.0004, 3, 15, kEnglish), "");
    EXPECT_EQ(S::formatPattern(0.0005, 3, 15, kEnglish), ".001");
    EXPECT_EQ(S::formatPattern(1.10, 3, 15, kEnglish), "1.1");
    // 1e20 does not fit in a 64-bit integer, so the digits cannot be produced through one.
    EXPECT_EQ(S::formatPattern(1e20, 0, 15, kEnglish), "100,000,000,000,000,000,000");
}

// The two marks are public and writable so that a test can change them between calls. The other
// overrides return fixed values that the interface requires.
class FakeDevice : public ie::IDevice {
public:
    char thousands = ',';
    char decimal = '.';
    std::string SystemLanguage() const override { return "English"; }
    float AspectRatio() const override { return 0.5625f; }
    void KeepScreenAwake(bool) override {}
    bool ScreenKeptAwake() const override { return false; }
    char ThousandsSeparator() const override { return thousands; }
    char DecimalMark() const override { return decimal; }
};

// ie::services() belongs to the current engine, so the test runs one with a fake device.
class DeviceSeparatorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ie::Services s;
        // The engine receives a plain pointer to the fixture's member, so device_ has to outlive
        // engine_.
        s.device = &device_;
        engine_ = std::make_unique<ie::Engine>(s);
    }
    void TearDown() override { engine_.reset(); }
    FakeDevice device_;
    // Declared after device_, so it would also be destroyed first if TearDown had not already
    // reset it.
    std::unique_ptr<ie::Engine> engine_;
};

// The marks are read on each call: switching the thousands mark to a space shows in the very next
// result.
TEST_F(DeviceSeparatorsTest, GameCallsUseTheDeviceMarks) {
    device_.thousands = '.';
    device_.decimal = ',';
    EXPECT_EQ(ShortScaleString::parseDouble(1234567, 3, 1000000), "1,234 M");
    EXPECT_EQ(ShortScaleString::parseDouble(999999, 3, 1000000), "999.999");
    EXPECT_EQ(ShortScaleString::parseInt(1234, 3, 1000000), "1.234");
    device_.thousands = ' ';
    EXPECT_EQ(ShortScaleString::parseFloat(1234.5f, 1, 1000000.f), "1 234,5");
}

// A NUL mark and a missing device both fall back to a comma for thousands and a point for
// decimals.
TEST_F(DeviceSeparatorsTest, NoDeviceOrNulMarksGiveTheDefaults) {
    device_.thousands = '\0';
    device_.decimal = '\0';
    EXPECT_EQ(ShortScaleString::parseDouble(1234567, 3, 1000000), "1.234 M");
    // Clears the device on the running engine, so the fallback must check the pointer at the time
    // of the call.
    ie::services().device = nullptr;
    EXPECT_EQ(ShortScaleString::parseDouble(999999, 3, 1000000), "999,999");
    EXPECT_EQ(ShortScaleString::parseDouble(2500000000.0, 3, 1000000), "2.5 B");
}

} // namespace
