// 32-bit wrapping and saturating helpers: the results a 32-bit machine would give.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "base/arith.h"

// Checks the integer helpers against results written out as literals, because computing them here
// with plain signed operators would itself overflow, which C++ leaves undefined. The tests are
// independent and share no state. They cover 32-bit wrapping, division, 64-bit wrapping and
// conversion from double.
TEST(Arith, WrapsLikeTwosComplement) {
    struct Case { int a, b, add, sub, mul; };
    const Case cases[] = {
        {1, 2, 3, -1, 2},
        {INT_MAX, 1, INT_MIN, INT_MAX - 1, INT_MAX},
        {INT_MIN, -1, INT_MAX, INT_MIN + 1, INT_MIN},
        {65536, 65536, 131072, 0, 0},               // 2^32 wraps to 0
        {50000, 50000, 100000, 0, -1794967296},     // 2.5e9 wraps negative
        {-46341, 46341, 0, -92682, 2147479015},     // just below INT_MIN wraps positive
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WrapAdd(c.a, c.b), c.add) << c.a << " + " << c.b;
        EXPECT_EQ(WrapSub(c.a, c.b), c.sub) << c.a << " - " << c.b;
        EXPECT_EQ(WrapMul(c.a, c.b), c.mul) << c.a << " * " << c.b;
    }
    // 2147483648 does not fit, so the negation wraps back to INT_MIN.
    EXPECT_EQ(WrapNeg(INT_MIN), INT_MIN);
    EXPECT_EQ(WrapNeg(-5000), 5000);
}

TEST(Arith, DivisionTruncatesTowardZero) {
    EXPECT_EQ(WrapDiv(7, 2), 3);
    EXPECT_EQ(WrapDiv(-7, 2), -3);
    EXPECT_EQ(WrapDiv(7, -2), -3);
    // The one quotient that overflows wraps like the negation; a zero divisor on the next line
    // gives 0 instead of trapping.
    EXPECT_EQ(WrapDiv(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(WrapDiv(5, 0), 0);
    EXPECT_EQ(WrapMod(-7, 2), -1);
    EXPECT_EQ(WrapMod(INT_MIN, -1), 0);
}

TEST(Arith, SixtyFourBitWrap) {
    EXPECT_EQ(WrapAdd64(INT64_MAX, 1), INT64_MIN);
    EXPECT_EQ(WrapSub64(INT64_MIN, 1), INT64_MAX);
    EXPECT_EQ(WrapAdd64(5000000000LL, 7), 5000000007LL);
}

TEST(Arith, SaturatingConversions) {
    EXPECT_EQ(SaturateToInt32(1e12), INT_MAX);
    EXPECT_EQ(SaturateToInt32(-1e12), INT_MIN);
    // The fraction is cut off, not rounded: 2147483647.9 is still INT_MAX and -2.9 becomes -2.
    EXPECT_EQ(SaturateToInt32(2147483647.9), INT_MAX);
    EXPECT_EQ(SaturateToInt32(-2.9), -2);
    // NaN has no nearest end of the range to saturate to, so it becomes 0.
    EXPECT_EQ(SaturateToInt32(std::nan("")), 0);
    EXPECT_EQ(SaturateToInt32(std::numeric_limits<double>::infinity()), INT_MAX);
    EXPECT_EQ(SaturateToInt64(1e30), INT64_MAX);
    EXPECT_EQ(SaturateToInt64(-1e30), INT64_MIN);
    EXPECT_EQ(SaturateToInt64(5e9), 5000000000LL);
}
