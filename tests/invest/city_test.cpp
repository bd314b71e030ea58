// The city investments: the worked example, levels, building and upgrading with exact money,
// the milestone every 100 levels, the daily pay in any scene and a restart.
#include <gtest/gtest.h>

#include "base/CouponShopUi.h"
#include "base/OfflineinvestEarnings.h"
#include "base/RewardBonuses.h"
#include "base/game_state.h"
#include "core/GameManager.h"
#include "core/GunveSaat.h"
#include "invest/YatirimKazancTek.h"
#include "invest/YatirimSatinAlUpgEt.h"
#include "invest/city_content.h"
#include "invest/city_rules.h"
#include "invest/invest.h"
#include "invest/investPackages.h"
#include "support/game_test.h"
#include "support/text_layout.h"

using game_test::EPP;

// The sums of row 1, whose base earning is 1000: building costs 25 times that, and level 2 adds
// 222 to make 1222. The late row's price is asked with an earning of 0, leaving the integer term
// alone: a quarter of 195118250000 is 48779562500, times 1000 is far past 32 bits, and dividing by
// 70 drops the remainder to give 696850892857.
TEST(CitySums, WorkedExampleRowOne) {
    EXPECT_EQ(city::BuildPrice(1000), 25000);
    EXPECT_NEAR(city::UpgradePrice(1000, 1, 1, 25000), 91.38, 0.005);
    const double K2 = 1000 + city::EarningStep(1000, 2);
    EXPECT_EQ(K2, 1222);
    EXPECT_NEAR(city::UpgradePrice(K2, 2, 1, 25000), 183.82, 0.005);
    // Each pair is a row and the level it needs, which fits 5 + 3 × row: 8 for row 1, 11 for row
    // 2, 89 for row 28.
    const int levels[][2] = {{1, 8}, {2, 11}, {28, 89}};
    for (const auto& l : levels) EXPECT_EQ(city::RequiredLevel(l[0]), l[1]) << l[0];
    // The integer term is 64-bit: a late row's price does not wrap.
    EXPECT_DOUBLE_EQ(city::UpgradePrice(0, 1000, 28, int64_t{195118250000}), double(int64_t{48779562500} * 1000 / 70));
    // 1000 plus the 10 percent coupon is 1100, and 30 times that is 33000.
    EXPECT_EQ(city::DailyPay(1000, 30, 10), 33000);
}

namespace {

class CityScreen : public game_test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        std::string error;
        ASSERT_TRUE(city::LoadContent(&error)) << error;
    }
    void Open(const std::function<void(YatirimSatinAlUpgEt&)>& configure = {}) {
        engine->LoadSceneNow("invest");
        if (configure)
            for (int n = 1; n <= 28; ++n) configure(*Row(n));
        Frames(1);
    }
    YatirimSatinAlUpgEt* Row(int n) {
        ie::Node* card = engine->FindAny("Invest" + std::to_string(n));
        return card ? card->GetBehaviour<YatirimSatinAlUpgEt>() : nullptr;
    }
    // Writes the stored keys of a built row: bought, level, earning and next milestone. Call it
    // before the scene or the payers are made, as the tests do, so they start from these values.
    static void StoreBuilt(int n, int L, double K, int milestone = 100) {
        EPP::SetInt("investSatinAlindimiNum" + std::to_string(n), 1);
        EPP::SetInt("investUpgradeKacNum" + std::to_string(n), L);
        WriteMoney("investKazanclariNum" + std::to_string(n), K);
        EPP::SetInt("investMileStone" + std::to_string(n), milestone);
    }
    // The kept day clock, ahead of the payers as in the game.
    void KeepClockAndPayers() {
        engine->persistentRoot().CreateChild("DayClock")->AddBehaviour<GunveSaat>();
        city::KeepPayers();
    }
    // Runs to the next day start and a little past it.
    void NextDay() {
        // Puts the clock at its end rather than waiting out a day; the half second then lets it
        // roll over to 0 and the payers act on it.
        GunveSaat::saat = GunveSaat::maxSaat;
        Wait(0.5);
    }
};

TEST_F(CityScreen, RowOneNeedsLevelEightAndExactlyItsPrice) {
    GameManager::_Level = 7;
    GameManager::_Para = 25000;
    Open();
    YatirimSatinAlUpgEt& r = *Row(1);
    EXPECT_EQ(r.satisfiyati, 25000);
    EXPECT_EQ(r._satinalmafiyati->text, "+8 Level Required") << "the level shows, not the price";
    EXPECT_FALSE(r._satinalbutton->interactable);
    // Called directly, past the disabled button, to show that the purchase itself refuses a level
    // 7 player who has the money.
    r.SatinAl();
    EXPECT_FALSE(r.alinmis);

    GameManager::_Level = 8;
    GameManager::_Para = 24999.99;
    Open();
    EXPECT_EQ(Row(1)->_satinalmafiyati->text, "$25.000");
    Row(1)->SatinAl();
    EXPECT_FALSE(Row(1)->alinmis) << "a cent short";
    GameManager::_Para = 25000;
    Frames(1);
    Tap(Row(1)->_satinalbutton->node);
    YatirimSatinAlUpgEt& built = *Row(1);
    EXPECT_TRUE(built.alinmis);
    EXPECT_EQ(GameManager::_Para, 0);
    // Building gives 90 reputation and 50 coupons; the upgrade below adds 10 to each, for 100 and
    // 60.
    EXPECT_EQ(GameManager::_Reputation, 90);
    EXPECT_EQ(CouponShopUi::alinacakCoupon, 50);
    EXPECT_EQ(EPP::GetInt("investSatinAlindimiNum1"), 1);
    EXPECT_EQ(EPP::GetString("investKazanclariNum1"), "1000");
    EXPECT_EQ(EPP::GetInt("AcilanToplaminvest"), 1);
    EXPECT_NEAR(built.upgradeCash, 91.38, 0.005);
    EXPECT_FALSE(Row(2)->_locked->activeSelf()) << "the next row opens at once";
    EXPECT_TRUE(Row(3)->_locked->activeSelf());
    Frames(1);
    EXPECT_TRUE(engine->FindAny("invs1")->activeSelf());
    EXPECT_FALSE(engine->FindAny("invs2")->activeSelf());

    GameManager::_Para = built.upgradeCash;
    Frames(1);
    Tap(built._upgradebutton->node);
    EXPECT_EQ(built.upgradekac, 2);
    EXPECT_EQ(built.sonkazandirdigipara, 1222);
    EXPECT_NEAR(built.upgradeCash, 183.82, 0.005);
    EXPECT_EQ(GameManager::_Para, 0);
    EXPECT_EQ(GameManager::_Reputation, 100);
    EXPECT_EQ(CouponShopUi::alinacakCoupon, 60);
}

// Levels are entered by one upgrade from the level just below. From 99 the new earning, 5000 plus
// the step, is doubled and the next milestone moves to 200; from 49 and 149 only the step is added
// and the milestone stays.
TEST_F(CityScreen, LevelOneHundredDoublesPayAndShowsStarOneButFiftyAndOneFiftyDoNot) {
    const struct {
        int from;
        bool milestone;
    } cases[] = {{49, false}, {99, true}, {149, false}};
    for (const auto& c : cases) {
        Fresh();
        const int M = c.from < 100 ? 100 : 200;
        StoreBuilt(1, c.from, 5000, M);
        GameManager::_Para = 1e12;
        Open();
        YatirimSatinAlUpgEt& r = *Row(1);
        // The step is taken from the row's base of 1000, not from the stored 5000, and doubling
        // covers the sum of both.
        const double expected = (5000 + city::EarningStep(1000, c.from + 1)) * (c.milestone ? 2 : 1);
        Tap(r._upgradebutton->node);
        EXPECT_EQ(r.sonkazandirdigipara, expected) << c.from;
        EXPECT_EQ(r.milestone, c.milestone ? 200 : M) << c.from;
        EXPECT_EQ(EPP::GetInt("investMileStone1"), c.milestone ? 200 : M) << c.from;
        EXPECT_EQ(GameManager::_Reputation, c.milestone ? 30 : 10) << c.from;
        EXPECT_EQ(CouponShopUi::alinacakCoupon, c.milestone ? 30 : 10) << c.from;
        // The star marks having reached 100, not the upgrade itself, so it is also on at level
        // 150.
        EXPECT_EQ(r.stars->child(0)->child(0)->activeSelf(), c.from + 1 >= 100) << c.from;
        if (c.milestone) {
            EXPECT_EQ(r._milstoneSlider->value(), 0) << "the milestone bar starts again";
        }
    }
}

TEST_F(CityScreen, ABuiltInvestmentPaysOncePerDayInAnyScene) {
    StoreBuilt(1, 1, 1000);
    StoreBuilt(2, 3, 2000);
    GameManager::AcilanToplamYatirim = 2;
    CouponShopUi::investEarningCouponYuzde = 10;
    GameManager::_Para = 0;
    // This is not the investments' scene, so the money must come from the kept payers and not from
    // the rows.
    engine->LoadSceneNow("Freelancers");
    KeepClockAndPayers();
    Wait(0.5);
    ASSERT_NE(city::PayerOf(2), nullptr);
    // The 10 percent coupon turns 1000 and 2000 into 1100 and 2200. The total is registered before
    // any day has paid.
    EXPECT_DOUBLE_EQ(OfflineinvestEarnings::TotalYatirimEarnings, 1100 + 2200);
    Wait(2);
    EXPECT_EQ(GameManager::_Para, 0) << "nothing before a day starts";
    NextDay();
    EXPECT_DOUBLE_EQ(GameManager::_Para, 3300);
    EXPECT_DOUBLE_EQ(ReadMoney("YeniPara"), 3300);
    Wait(5);
    EXPECT_DOUBLE_EQ(GameManager::_Para, 3300) << "once per day";
    RewardBonuses::invests30x = 30;
    engine->LoadSceneNow("invest");
    NextDay();
    // The 30 multiplies the second day only: 3300 already paid plus 99000 makes 102300.
    EXPECT_DOUBLE_EQ(GameManager::_Para, 3300 + 3300 * 30);
    EXPECT_TRUE(Row(1)->_payFloat->activeSelf()) << "the row shows its day's pay";
}

TEST_F(CityScreen, AClockStandingAtADayStartPaysOnce) {
    StoreBuilt(1, 1, 1000);
    StoreBuilt(14, 1, 500); // a late row, armed a second after it pays
    GameManager::AcilanToplamYatirim = 14;
    GameManager::_Para = 0;
    engine->LoadSceneNow("Freelancers");
    KeepClockAndPayers();
    Wait(2.5);
    // Just past the end, so the very next frame wraps the clock to exactly 0, the value the next
    // lines rely on.
    GunveSaat::saat = GunveSaat::maxSaat + 0.001f;
    Frames(1); // the day starts in this frame
    ASSERT_EQ(GunveSaat::saat, 0.0f);
    // The clock does not run in the restart's scene: the day start stands (an empty stand-in,
    // so nothing is wiped).
    engine->RegisterScene("StartOver", [](ie::Node&) {});
    // A stopped clock keeps reading 0 for five seconds, longer than row 14 takes to arm again, so
    // a payer that looked only at the value 0 would pay twice.
    engine->LoadSceneNow("StartOver");
    Wait(5);
    ASSERT_EQ(GunveSaat::saat, 0.0f);
    EXPECT_DOUBLE_EQ(GameManager::_Para, 1500);
    EXPECT_EQ(city::PayerOf(1)->payouts, 1);
    EXPECT_EQ(city::PayerOf(14)->payouts, 1);
    engine->LoadSceneNow("Freelancers");
    Wait(1);
    EXPECT_DOUBLE_EQ(GameManager::_Para, 1500) << "the same day start, now running";
    NextDay();
    EXPECT_DOUBLE_EQ(GameManager::_Para, 3000) << "the next day pays";
}

TEST_F(CityScreen, ThePortfolioCaptionStandsWholeInEveryLanguage) {
    game_test::TextLayout layout;
    ASSERT_TRUE(layout.ok());
    layout.InEveryLanguage([&](int language) {
        Open();
        ie::Node* button = engine->FindAny("PortfolioButton");
        ASSERT_NE(button, nullptr);
        const ie::Label* caption = button->FindChild("Caption")->As<ie::Label>();
        EXPECT_TRUE(layout.OneLineInside(*caption)) << language << ": " << caption->text;
    });
}

// The milestone stars sit above a row's button, built or not, and cover none of it.
TEST_F(CityScreen, TheStarsClearTheRowsButtonBuiltOrNot) {
    // Strict comparisons: rectangles that only share an edge do not overlap, as when one ends at y
    // 100 and the other begins there.
    auto overlap = [](const ie::RectF& a, const ie::RectF& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    // Level 50 is past the 8 that row 1 needs, so it shows its build button; row 2 is stored as
    // built and shows the upgrade button.
    GameManager::_Level = 50;
    StoreBuilt(2, 3, 500);
    Open();
    for (const auto& [n, button] : {std::pair{1, "BuildButton"}, std::pair{2, "UpgradeButton"}}) {
        ie::Node* card = engine->FindAny("Invest" + std::to_string(n));
        ASSERT_NE(card, nullptr);
        ie::Node* b = card->FindDescendant(button);
        ASSERT_TRUE(b && b->activeInHierarchy()) << n << " " << button;
        EXPECT_FALSE(overlap(card->FindChild("Stars")->WorldRect(), b->WorldRect())) << "row " << n;
    }
}

// The level's caption, as drawn in each language, ends before the level's number.
TEST_F(CityScreen, TheLevelCaptionEndsBeforeTheLevelInEveryLanguage) {
    game_test::TextLayout layout;
    ASSERT_TRUE(layout.ok());
    StoreBuilt(1, 1000, 90000000, 1000);
    layout.InEveryLanguage([&](int language) {
        Open();
        layout.ExpectLevelCaptionClear(engine->FindAny("Invest1")->FindChild("UpgradeArea"), language);
    });
}

// Bought is stored but the earning key is not, so a day adds nothing and the 10 stays 10.
TEST_F(CityScreen, ARowWithoutAStoredEarningPaysNothing) {
    EPP::SetInt("investSatinAlindimiNum1", 1);
    GameManager::AcilanToplamYatirim = 1;
    GameManager::_Para = 10;
    engine->LoadSceneNow("invest");
    KeepClockAndPayers();
    Wait(0.5);
    NextDay();
    EXPECT_EQ(GameManager::_Para, 10);
}

TEST_F(CityScreen, ARestartKeepsEveryBuildAndLevel) {
    // Level 20 covers the needs of rows 1 to 4, the last being 17, and 20 is just what row 5 asks.
    GameManager::_Level = 20;
    GameManager::_Para = 1e9;
    Open();
    for (int n = 1; n <= 4; ++n) Tap(Row(n)->_satinalbutton->node);
    Tap(Row(3)->_upgradebutton->node);
    Commit();
    NewRun();
    // Level and count are set by hand for the new run, the count from its stored key, before
    // Open() builds the rows that use them.
    GameManager::_Level = 20;
    GameManager::AcilanToplamYatirim = EPP::GetInt("AcilanToplaminvest");
    Open();
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(Row(n)->alinmis) << n;
    EXPECT_FALSE(Row(5)->alinmis);
    EXPECT_FALSE(Row(5)->_locked->activeSelf());
    EXPECT_TRUE(Row(6)->_locked->activeSelf());
    EXPECT_EQ(Row(3)->upgradekac, 2);
    EXPECT_EQ(Row(3)->_upgradesayisi->text, "2");
    Frames(1);
    EXPECT_TRUE(engine->FindAny("invs4")->activeSelf());
    EXPECT_FALSE(engine->FindAny("invs5")->activeSelf());
}

} // namespace
