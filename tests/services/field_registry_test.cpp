// Named fields: a number read straight from the field agrees with reading its text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/field_registry.h"

namespace {

// Registers variables of several types by name, then reads each as a number in two ways: directly,
// and by parsing the text that Read gives. The two must match exactly, and a field with no number
// must fail.
TEST(FieldRegistry, ReadNumberAgreesWithTheFieldsText) {
    bool flag = true;
    // The lowest int is written as a subtraction because 2147483648 does not fit in an int.
    int whole = -2147483647 - 1;
    int64_t big = 9007199254740993; // not a double: both ways round it the same
    float part = 0.1f;
    double money = 987654321098765.5;
    double endless = std::numeric_limits<double>::infinity();
    std::string counted = "12.5 coins", empty, words = "none";
    // The registry is given addresses, so the variables are declared first and outlive it.
    ie::FieldRegistry r;
    r.Add("C.flag", &flag);
    r.Add("C.whole", &whole);
    r.Add("C.big", &big);
    r.Add("C.part", &part);
    r.Add("C.money", &money);
    r.Add("C.endless", &endless);
    r.Add("C.counted", &counted);
    r.Add("C.empty", &empty);
    r.Add("C.words", &words);

    struct Case {
        const char* name;
        bool found;
    };
    const Case cases[] = {
        {"C.flag", false}, // a flag is no number
        {"C.whole", true},  {"C.big", true},    {"C.part", true},   {"C.money", true},
        {"C.endless", true}, {"C.counted", true}, {"C.empty", false}, {"C.words", false},
        {"C.missing", false},
    };
    for (const Case& c : cases) {
        // A marker value: if a failed read wrote anything, it would no longer be -1.
        double direct = -1;
        EXPECT_EQ(r.ReadNumber(c.name, &direct), c.found) << c.name;
        if (!c.found) {
            EXPECT_EQ(direct, -1) << c.name << ": left as it was";
            continue;
        }
        std::string text;
        ASSERT_TRUE(r.Read(c.name, &text)) << c.name;
        // strtod stops at the first character that is not part of a number, so "12.5 coins" gives
        // 12.5.
        EXPECT_EQ(direct, std::strtod(text.c_str(), nullptr)) << c.name << " reads \"" << text << "\"";
    }
}

} // namespace
