// The freelancers' sums: the worked example, prices, cycles, stars, looks, texts, locks.
#include <gtest/gtest.h>

#include "freelancers/freelancer_content.h"
#include "freelancers/freelancer_rules.h"

using namespace freelancers;

// Pins the freelancers' arithmetic with hand-computed numbers, then checks the content file those
// sums draw on. The sums are plain functions of their arguments, so their tests need no scene or
// engine. The content test loads the shipped file first, because its last check relies on that
// file surviving several rejected ones.
TEST(FreelancerSums, WorkedExampleUpgradesCost168Then339AndLevelTwoPays125) {
    // E0 100, P 1,000, slot 1: hired at K 100, L 1.
    EXPECT_NEAR(UpgradePrice(100, 1, 1, 1000), 168.38, 0.005);
    const double K2 = 100 + EarningStep(100, 2);
    EXPECT_EQ(K2, 125);
    EXPECT_NEAR(UpgradePrice(K2, 2, 1, 1000), 338.95, 0.005);
    EXPECT_EQ(PaidEarning(K2, 1, 0), 125);
    EXPECT_EQ(PaidEarning(K2, 40, 10), 125 * 40 * 1.1);
}

// The price is K * L / 42 / n plus the whole quotient L * P / 6, so the slot number divides only
// the first term. In the last row 84 * 3 / 42 gives 6, and L * P is 12,000,000,000, which needs 64
// bits.
TEST(FreelancerSums, PriceTermsTruncateAndDivideBySlot) {
    const struct {
        double K;
        int L, n;
        int64_t P;
        double price;
    } cases[] = {
        {420, 1, 2, 7, 5.0 + 1},        // 420/42/2 = 5, 7/6 = 1
        {0, 5, 1, 1, 0},                // 5/6 truncates to 0
        {84, 3, 1, 4000000000, 6 + 2000000000}, // the P term is 64-bit: no 32-bit wrap
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(UpgradePrice(c.K, c.L, c.n, c.P), c.price) << c.K << " " << c.L;
}

TEST(FreelancerSums, CyclesWaitsStarsAndLooks) {
    // A shortened cycle keeps nine tenths of its length.
    EXPECT_FLOAT_EQ(ShortenedCycle(3.0f), 2.7f);
    const struct {
        float stored, counted;
    } cycles[] = {{0.5f, 1}, {0.9f, 1}, {0.91f, 0.91f}, {0, 1}, {3, 3}};
    // A stored cycle of 0.9 seconds or less, zero included, counts as one full second. From 0.91
    // on the stored value is used as it is.
    for (const auto& c : cycles) EXPECT_FLOAT_EQ(CountedCycle(c.stored), c.counted) << c.stored;
    for (int n = 1; n <= 15; ++n) EXPECT_EQ(CycleWait(n), n >= 13 ? 1.0f : 0.0f) << n;

    const struct {
        int level, stars;
    } stars[] = {{1, 0}, {49, 0}, {50, 1}, {99, 1}, {100, 2}, {150, 3}, {200, 4}, {500, 4}};
    // One star for each 50 levels, with a cap at four: level 500 has no more than level 200.
    for (const auto& s : stars) EXPECT_EQ(StarsAt(s.level), s.stars) << s.level;
    const int looks[][2] = {{0, 0}, {1, 1}, {3, 3}, {4, 4}, {9, 4}, {-2, 0}};
    // The look index is clamped to 0 through 4, matching the five looks a slot lists.
    for (const auto& l : looks) EXPECT_EQ(LookAt(l[0]), l[1]) << l[0];
}

TEST(FreelancerTexts, HirePricesAndCountdowns) {
    const struct {
        int64_t price;
        const char* text;
    } prices[] = {{500, "$500"},
                  {1000000, "$1.000.000"},
                  {1000001, "$1.000M"},
                  {2500000, "$2.500M"},
                  {125000000, "$125.0M"},
                  {1000000000, "$1.000M"}, // not above a billion yet
                  {3784720000, "$3.784B"},
                  {1000000000001, "$1.000T"}};
    // Up to and including each limit the smaller form is kept; one dollar more switches a million
    // to "$1.000M". The short form shows four digits, cut rather than rounded: 3,784,720,000 gives
    // 3.784.
    for (const auto& p : prices) EXPECT_EQ(HirePriceText(p.price), p.text) << p.price;
    EXPECT_EQ(Countdown(7200), "02:00:00");
    // The fraction is dropped: 3852 seconds are 1 hour, 4 minutes and 12 seconds. Negative time
    // shows as zero.
    EXPECT_EQ(Countdown(3852.6), "01:04:12");
    EXPECT_EQ(Countdown(-5), "00:00:00");
}

// With a factor of 600, one BTC covers 360 seconds: 7200 / 360 = 20 and 3852 / 360 = 10.7. The
// price keeps its fraction.
TEST(FreelancerLocks, BtcPriceFallsWithTheTimeLeft) {
    EXPECT_NEAR(LockBtcPrice(7200, 600), 20, 1e-4);
    EXPECT_NEAR(LockBtcPrice(3852, 600), 10.7, 1e-4);
    EXPECT_EQ(LockBtcPrice(0, 150), 0);
    EXPECT_EQ(LockBtcPrice(100, 0), 0); // a zero factor does not divide by zero
}

TEST(FreelancerContent, TheShippedFileLoadsAndBadFilesNameTheField) {
    std::string error;
    ASSERT_TRUE(LoadContent(&error)) << error;
    const Config& c = Content();
    ASSERT_EQ(c.slots.size(), 15u);
    // Each next freelancer costs more and earns more per second than the one before.
    for (size_t i = 1; i < c.slots.size(); ++i) {
        EXPECT_GT(c.slots[i].hirePrice, c.slots[i - 1].hirePrice) << i;
        EXPECT_GT(c.slots[i].firstEarning / c.slots[i].cycleSeconds,
                  c.slots[i - 1].firstEarning / c.slots[i - 1].cycleSeconds) << i;
    }
    // The third hire completes a group and reveals the next one. The fifteenth completes a group
    // too, but no slots follow it.
    EXPECT_TRUE(c.RevealsNext(3));
    EXPECT_FALSE(c.RevealsNext(4));
    EXPECT_FALSE(c.RevealsNext(15));

    // A valid list of five looks, shared so that the rows for other fields are not rejected
    // because of their looks.
    const std::string looks = R"("looks":["a","b","c","d","e"])";
    const struct {
        std::string json;
        const char* mentions;
    } bad[] = {
        {R"({"groupSize":3,"lockFactors":[1,1,1,1],"slots":[]})", "slots"},
        {R"({"groupSize":3,"lockFactors":[1],"slots":[{"name":"A","hirePrice":-4,"upgradeBase":1,"firstEarning":1,"cycleSeconds":3,)" +
             looks + "}]}",
         "hirePrice"},
        {R"({"groupSize":3,"lockFactors":[1],"slots":[{"name":"A","hirePrice":4,"upgradeBase":1,"firstEarning":1,"cycleSeconds":0.2,)" +
             looks + "}]}",
         "cycleSeconds"},
        {R"({"groupSize":3,"lockFactors":[1],"slots":[{"name":"A","hirePrice":4,"upgradeBase":1,"firstEarning":1,"cycleSeconds":2,"looks":["a"]}]})",
         "looks"},
    };
    for (const auto& b : bad) {
        // Declared inside the loop so that a message from an earlier file cannot satisfy the
        // checks for this one.
        std::string why;
        EXPECT_FALSE(LoadContentText(b.json, "freelancers.json", &why)) << b.json;
        EXPECT_NE(why.find("freelancers.json"), std::string::npos) << why;
        EXPECT_NE(why.find(b.mentions), std::string::npos) << why;
    }
    EXPECT_EQ(Content().slots.size(), 15u) << "a bad file must not replace the loaded one";
}
