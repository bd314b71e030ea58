// The shared card of the freelancer slots and the city rows: a refused purchase or upgrade
// changes nothing, a milestone doubles once, and a lost milestone key does not turn every
// upgrade into one. A small card with round numbers stands in for both kinds.
#include <gtest/gtest.h>

#include <limits>

#include "base/CouponShopUi.h"
#include "base/game_state.h"
#include "kit/level_card.h"
#include "support/game_test.h"

using game_test::EPP;

namespace {

// Drives kit::LevelCard through a small subclass whose prices are easy to work out by hand. Each
// test sets the money and any stored keys first; Make() then attaches the card and runs a frame,
// and only after that does the test buy or upgrade. Results are read from the card's fields, the
// stored keys and the statics of GameManager and CouponShopUi, which have to agree. The rules hold
// a pointer to boughtInAll, so the count outlives a card and has to be zeroed between tests and
// between refused purchases.
int boughtInAll = 0;

// The grants differ from one another so that a mix-up shows in the totals: a purchase leaves
// reputation 1 and 2 coupons, an upgrade adds 3 reputation, and a milestone adds 50 more.
const kit::LevelRules kTestRules{10,
                                 {1, 2},
                                 {3, 4},
                                 {50, 60},
                                 keys::OfisSatinAlindimiNum,
                                 keys::OfisUpgradeKacNum,
                                 keys::OfisKazanclariNum,
                                 keys::OfisMileStone,
                                 &boughtInAll,
                                 &keys::AcilanToplamOfis,
                                 [](int level) { return level / 10; }};

class TestCard : public kit::LevelCard {
public:
    TestCard() : LevelCard(kTestRules) {}
    void Start() override {
        // The price depends on the level, so it is worked out only after LoadStored has reported
        // an owned card.
        if (LoadStored()) PriceFormula();
    }
    // Counts instead of drawing, so a refused action can be shown to have left the labels alone.
    void TextCek() override { ++labelUpdates; }

    bool open = true;
    int labelUpdates = 0;

private:
    bool BuyOpen() const override { return open; }
    double FirstEarning() const override { return 100; }
    double EarningStep() const override { return 10; }
    // Linear in the level: 50 after the purchase, 450 at level 9. It must run again whenever
    // upgradekac changes.
    void PriceFormula() override { upgradeCash = 50.0 * upgradekac; }
};

class LevelCardTest : public game_test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        boughtInAll = 0;
    }
    TestCard& Make() {
        auto* card = engine->persistentRoot().CreateChild("Card")->AddBehaviour<TestCard>();
        card->sirasi = 1;
        card->satisfiyati = 500;
        // The card starts during this frame, so sirasi and satisfiyati have to be set before it.
        // With sirasi 1 the stored keys end in 1, as in StoreOwned.
        Frames(1);
        return *card;
    }
    // Call it before Make(), or the card starts as not bought. It leaves the milestone key unset
    // on purpose of the caller: a test that needs one writes it itself.
    static void StoreOwned(int level, double earning) {
        EPP::SetInt("OfisSatinAlindimiNum1", 1);
        EPP::SetInt("OfisUpgradeKacNum1", level);
        WriteMoney("OfisKazanclariNum1", earning);
    }
};

TEST_F(LevelCardTest, ARefusedPurchaseChangesNothing) {
    const struct {
        const char* why;
        bool owned, open;
        double money;
    } cases[] = {
        {"already bought", true, true, 1000},
        {"not its turn", false, false, 1000},
        {"a cent short", false, true, 499.99},
    };
    for (const auto& c : cases) {
        Fresh();
        boughtInAll = 0;
        GameManager::_Para = c.money;
        TestCard& card = Make();
        // Set on the live card rather than in the store, so the check below that no key exists
        // still holds for the bought case.
        card.alinmis = c.owned;
        card.open = c.open;
        card.SatinAl();
        EXPECT_EQ(GameManager::_Para, c.money) << c.why;
        EXPECT_EQ(card.upgradekac, 0) << c.why;
        EXPECT_EQ(card.labelUpdates, 0) << c.why;
        EXPECT_EQ(boughtInAll, 0) << c.why;
        EXPECT_EQ(GameManager::_Reputation, 0) << c.why;
        EXPECT_EQ(CouponShopUi::alinacakCoupon, 0) << c.why;
        for (const char* key : {"OfisSatinAlindimiNum1", "OfisUpgradeKacNum1", "OfisKazanclariNum1", "AcilanToplamOfis"})
            EXPECT_FALSE(EPP::HasKey(key)) << c.why << ": " << key;
    }
}

TEST_F(LevelCardTest, APurchasePaysStoresCountsAndGrantsOnce) {
    // Exactly the price: money equal to the price must be enough and leave zero.
    GameManager::_Para = 500;
    TestCard& card = Make();
    card.SatinAl();
    card.SatinAl(); // a second tap on a bought card
    EXPECT_TRUE(card.alinmis);
    EXPECT_EQ(GameManager::_Para, 0);
    EXPECT_EQ(card.upgradekac, 1);
    EXPECT_EQ(card.sonkazandirdigipara, 100);
    EXPECT_EQ(card.upgradeCash, 50);
    EXPECT_EQ(boughtInAll, 1);
    EXPECT_EQ(EPP::GetInt("AcilanToplamOfis"), 1);
    EXPECT_EQ(EPP::GetInt("OfisSatinAlindimiNum1"), 1);
    EXPECT_EQ(EPP::GetString("OfisKazanclariNum1"), "100");
    EXPECT_EQ(GameManager::_Reputation, 1);
    EXPECT_EQ(CouponShopUi::alinacakCoupon, 2);
}

TEST_F(LevelCardTest, ARefusedUpgradeChangesNothing) {
    const struct {
        const char* why;
        bool owned;
        double money;
        bool priceUnknown; ///< a price that is not a number never passes for affordable
    } cases[] = {{"not bought", false, 1e9, false},
                 {"a cent short", true, 449.99, false},
                 {"no price", true, 1e9, true}};
    for (const auto& c : cases) {
        Fresh();
        if (c.owned) StoreOwned(9, 1000); // the next upgrade costs 450 and would be a milestone
        GameManager::_Para = c.money;
        TestCard& card = Make();
        const int level = card.upgradekac;
        // Taken after the card has loaded, so the later comparison covers only what UpgradeYap
        // writes.
        const int milestone = EPP::GetInt("OfisMileStone1");
        // Ordered comparisons with NaN are false, so a guard that refuses when money is below the
        // price would let this through. The card must ask whether the money covers the price.
        if (c.priceUnknown) card.upgradeCash = std::numeric_limits<double>::quiet_NaN();
        card.UpgradeYap();
        EXPECT_EQ(GameManager::_Para, c.money) << c.why;
        EXPECT_EQ(card.upgradekac, level) << c.why;
        EXPECT_EQ(EPP::GetInt("OfisUpgradeKacNum1"), level) << c.why;
        EXPECT_EQ(card.labelUpdates, 0) << c.why;
        EXPECT_EQ(GameManager::_Reputation, 0) << c.why;
        EXPECT_EQ(EPP::GetInt("OfisMileStone1"), milestone) << c.why;
        EXPECT_EQ(card.milestone, 10) << c.why;
    }
}

TEST_F(LevelCardTest, AMilestoneDoublesOnceAndTheNextIsAStepLater) {
    StoreOwned(8, 1000);
    EPP::SetInt("OfisMileStone1", 10);
    GameManager::_Para = 1e9;
    TestCard& card = Make();
    const struct {
        int level;
        double earning;
        int milestone;
        int64_t reputation;
    } steps[] = {
        {9, 1010, 10, 3},         // plain: +10
        {10, 2040, 20, 56},       // the milestone: +10, doubled, its grant and the upgrade's
        {11, 2050, 20, 59},       // plain again
    };
    // The rows build on one another, as the same card goes on. The milestone row gives (1010 + 10)
    // * 2 = 2040, and its reputation is 3 + 50 + 3 = 56.
    for (const auto& s : steps) {
        card.UpgradeYap();
        EXPECT_EQ(card.upgradekac, s.level);
        EXPECT_EQ(card.sonkazandirdigipara, s.earning) << s.level;
        EXPECT_EQ(EPP::GetString("OfisKazanclariNum1"), std::to_string(static_cast<int>(s.earning))) << s.level;
        EXPECT_EQ(card.milestone, s.milestone) << s.level;
        EXPECT_EQ(EPP::GetInt("OfisMileStone1"), s.milestone) << s.level;
        EXPECT_EQ(GameManager::_Reputation, s.reputation) << s.level;
    }
}

TEST_F(LevelCardTest, ALostMilestoneKeyMakesTheNextMilestoneTheOneAfterTheLevel) {
    StoreOwned(25, 1000); // no milestone stored: it reads 0
    GameManager::_Para = 1e9;
    TestCard& card = Make();
    // The next multiple of 10 above level 25. Had the 0 been kept, each later upgrade could pass
    // for a milestone.
    EXPECT_EQ(card.milestone, 30);
    card.UpgradeYap();
    EXPECT_EQ(card.sonkazandirdigipara, 1010) << "level 26 is a plain upgrade";
    for (int i = 0; i < 4; ++i) card.UpgradeYap();
    EXPECT_EQ(card.upgradekac, 30);
    // Levels 27 to 30 add 10 each, and reaching 30 doubles the sum once: 1050 * 2 = 2100.
    EXPECT_EQ(card.sonkazandirdigipara, (1010 + 40) * 2);
    EXPECT_EQ(card.milestone, 40);
}

} // namespace
