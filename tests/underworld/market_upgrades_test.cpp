// What the black market's upgrades add to the pay they promise to raise.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "base/GameManagerState.h"
#include "base/market_upgrades.h"

namespace {

// Checks how the market's upgrades raise a building's, a job's and a gift's pay. Each case runs
// twice, first with the level or percentage passed in, then with the one read from
// GameManagerState, which TearDown resets so that no test sees another's value.
struct StateReset : ::testing::Test {
    void TearDown() override { GameManagerState::ResetStatics(); }
};

using MarketUpgrades = StateReset;

TEST_F(MarketUpgrades, SiliconLevelRaisesABuildingsDay) {
    struct Case {
        int32_t daily, level, pays;
    };
    // Each level adds a whole 33rd of the daily pay: 33 at level 5 gains 5, while 32 gains nothing
    // because 32 / 33 is 0.
    const Case cases[] = {
        {100, 0, 100}, {100, 1, 103}, {100, 2, 106}, {32, 5, 32}, {33, 5, 38}, {1000, 10, 1300},
        {std::numeric_limits<int32_t>::max(), 40, std::numeric_limits<int32_t>::max()}, // held, not wrapped
        {std::numeric_limits<int32_t>::min(), 40, std::numeric_limits<int32_t>::min()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(market::SiliconPay(c.daily, c.level), c.pays) << c.daily << " at level " << c.level;
        GameManagerState::MarketSliconUpgrade = c.level;
        EXPECT_EQ(market::SiliconPay(c.daily), c.pays) << "read from the level kept for the market";
    }
}

TEST_F(MarketUpgrades, MailPercentageRaisesAJobsPay) {
    struct Case {
        int32_t pay, percent, pays;
    };
    // The raise loses its fraction: 10 percent of 99 is 9.9, so 9 is added.
    const Case cases[] = {{1000, 0, 1000}, {1000, 10, 1100}, {606, 10, 666}, {99, 10, 108}, {1000, 250, 3500}};
    for (const Case& c : cases) {
        EXPECT_EQ(market::MailPay(c.pay, c.percent), c.pays) << c.pay << " at " << c.percent << " %";
        GameManagerState::MarketMailBirim = c.percent;
        EXPECT_EQ(market::MailPay(c.pay), c.pays);
    }
}

TEST_F(MarketUpgrades, LlamaPercentageRaisesTheGift) {
    struct Case {
        int64_t money;
        int32_t percent;
        int64_t pays;
    };
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    // Half the maximum raised by 300 percent would be about twice the maximum, so the result stays
    // at the maximum.
    const Case cases[] = {{5000, 0, 5000}, {5000, 10, 5500}, {12345, 20, 14814}, {4'000'000'000'000LL, 30, 5'200'000'000'000LL},
                          {kMax / 2, 300, kMax}}; // saturates instead of overflowing
    for (const Case& c : cases) {
        EXPECT_EQ(market::LlamaGiftMoney(c.money, c.percent), c.pays) << c.money << " at " << c.percent << " %";
        GameManagerState::MarketLamaBirim = c.percent;
        EXPECT_EQ(market::LlamaGiftMoney(c.money), c.pays);
    }
}

} // namespace
