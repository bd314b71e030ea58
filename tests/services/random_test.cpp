// Seeded randomness: both ends of a range come up, nothing outside it, same seed same run.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/random.h"

namespace ie {
namespace {

// Draws many values from generators with fixed seeds and checks the bounds of each draw, then the
// spread of the whole set. The fixed seeds make a failure repeatable. The integer and float
// overloads of Range are tested separately, and the sequence test shows that both Range and Value
// advance the one state that SaveState captures.
TEST(SeededRandom, IntRangeIncludesBothEndsAndNothingElse) {
    SeededRandom r(42);
    struct Case {
        int a, b;
    } cases[] = {{1, 3}, {0, 1}, {-2, 2}, {5, 5}, {1, 5}};
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = r.Range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LE(v, c.b);
            seen.insert(v);
        }
        // Every draw is already known to be in range, so the count of distinct values proves
        // coverage: -2..2 must give 2 - (-2) + 1 = 5, and 5..5 must give 1.
        EXPECT_EQ(static_cast<int>(seen.size()), c.b - c.a + 1) << c.a << ".." << c.b;
    }
}

TEST(SeededRandom, ReversedEndsDrawFromTheSameRange) {
    SeededRandom r(7);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int v = r.Range(5, 1);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
}

TEST(SeededRandom, ExtremeIntRangeDoesNotOverflow) {
    SeededRandom r(1);
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        // The width of this range, 2^32 - 1, does not fit in an int, so b - a in plain int
        // arithmetic would overflow.
        const int v = r.Range(INT_MIN, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
    EXPECT_EQ(r.Range(INT_MAX, INT_MAX), INT_MAX);
    const int v = r.Range(INT_MAX - 1, INT_MAX);
    EXPECT_TRUE(v == INT_MAX - 1 || v == INT_MAX);
}

TEST(SeededRandom, SameSeedSameSequenceAndRestorableState) {
    SeededRandom a(123), b(123), c(124);
    std::vector<int> va, vb, vc;
    for (int i = 0; i < 50; ++i) {
        va.push_back(a.Range(0, 1000000));
        vb.push_back(b.Range(0, 1000000));
        vc.push_back(c.Range(0, 1000000));
    }
    EXPECT_EQ(va, vb);
    EXPECT_NE(va, vc);

    // Seeding again restarts the sequence, so the next draw equals the first one recorded.
    a.Seed(123);
    EXPECT_EQ(a.Range(0, 1000000), va[0]);

    // The state is saved in mid-sequence, after a draw. Restoring it must replay the float and the
    // integer draw alike, in the same order.
    const auto saved = a.SaveState();
    const float f1 = a.Value();
    const int i1 = a.Range(1, 100);
    a.RestoreState(saved);
    EXPECT_EQ(a.Value(), f1);
    EXPECT_EQ(a.Range(1, 100), i1);
}

TEST(SeededRandom, ValueStaysInUnitIntervalAndSpreads) {
    SeededRandom r(99);
    double sum = 0;
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        sum += v;
    }
    // The mean of 20000 uniform draws strays by about 0.002, so 0.02 leaves ample room.
    EXPECT_NEAR(sum / 20000, 0.5, 0.02);
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}

TEST(SeededRandom, FloatRangeKeepsToItsEnds) {
    SeededRandom r(5);
    for (int i = 0; i < 5000; ++i) {
        const float p = r.Range(0.95f, 1.05f);
        ASSERT_GE(p, 0.95f);
        ASSERT_LE(p, 1.05f);
        const float q = r.Range(1.05f, 0.95f);
        ASSERT_GE(q, 0.95f);
        ASSERT_LE(q, 1.05f);
    }
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
    // The span is 6.0e38, above the largest float of about 3.4e38; computed in float it would
    // become infinity.
    const float big = r.Range(-3.0e38f, 3.0e38f); // span beyond float range
    EXPECT_GE(big, -3.0e38f);
    EXPECT_LE(big, 3.0e38f);
}

} // namespace
} // namespace ie
