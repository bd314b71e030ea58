// The named investments: prices with exact money, the collect indicator, fans, the upgrade
// text, the day-start accrual in any scene, collection and a restart.
#include <gtest/gtest.h>

#include <climits>

#include "base/game_state.h"
#include "base/stored_keys.h"
#include "core/ExtensionMethod.h"
#include "core/GameManager.h"
#include "core/GunveSaat.h"
#include "core/infoManager.h"
#include "invest/investButton.h"
#include "invest/investSystem.h"
#include "invest/investmentAssagiYukari.h"
#include "invest/portfolio_content.h"
#include "invest/portfolio_rules.h"
#include "invest/portfolio_view.h"
#include "invest_fixture.h"
#include "support/game_test.h"
#include "support/text_layout.h"

using game_test::EPP;

// Checks the investments in three layers: the pure money rules, the content loader, and the built
// scene driven by taps. The scene tests share one fixture: they put ownership in stored keys and
// money in GameManager, open the scene, tap, then compare statics, stored keys and labels.
// Ownership keys go in before the scene opens. Uncollected sums grow at a day start and return to
// zero on collecting. Investments are numbered from 1 to 11, and that number is part of both key
// and node names.
TEST(PortfolioSums, PricesIndicatorAndCeiling) {
    const struct {
        int k, D;
        int64_t price, upgradeAtFive;
    } rows[] = {{1, 1200, 30000, 18000}, {6, 400, 10000, 6000}, {7, 148400, 3710000, 2226000}, {11, 500, 12500, 7500}};
    // With k = 6 the daily amount is 400: buying costs 400 x 25 = 10000, and the step up from
    // multiplier 5 costs 400 x 5 x 3 = 6000. Affords is strict, so 10000 in the purse fails and
    // 10001 passes. The indicator starts one below the daily amount: 398 hides it, 399 shows it.
    for (const auto& r : rows) {
        EXPECT_EQ(portfolio::Daily(r.k), r.D) << r.k;
        EXPECT_EQ(portfolio::PurchasePrice(r.D), r.price) << r.k;
        EXPECT_EQ(portfolio::UpgradePrice(r.D, 5), r.upgradeAtFive) << r.k;
        EXPECT_FALSE(portfolio::Affords(static_cast<double>(r.price), r.price)) << r.k;
        EXPECT_TRUE(portfolio::Affords(static_cast<double>(r.price + 1), r.price)) << r.k;
        EXPECT_FALSE(portfolio::IndicatorShows(r.D, r.D - 2)) << r.k;
        EXPECT_TRUE(portfolio::IndicatorShows(r.D, r.D - 1)) << r.k;
    }
    // The biggest price of a late multiplier stays exact, and a long-left sum stops at the
    // ceiling of its key instead of turning negative.
    EXPECT_EQ(portfolio::UpgradePrice(148400, 10000), int64_t{4452000000});
    // Adding 148400 x 3 to a sum 10 short of INT_MAX would overflow an int, so the result is
    // clamped.
    EXPECT_EQ(portfolio::Accrued(INT_MAX - 10, 148400, 3), INT_MAX);
    EXPECT_EQ(portfolio::Accrued(100, 400, 2), 900);
    // The bonus is the whole 33rds of the pay times the level: 100 / 33 gives 3, and 3 x 2 makes
    // 106. Pay under 33 has no whole part, so 32 stays 32. At level 1000 the bonus on 100000000 is
    // about 3.03 billion, past what an int holds, so it stops at INT_MAX.
    EXPECT_EQ(portfolio::SiliconPay(100, 2), 106);
    EXPECT_EQ(portfolio::SiliconPay(32, 5), 32);
    EXPECT_EQ(portfolio::SiliconPay(100000000, 1000), INT_MAX);
}

// The first text has no investments, the second has one whose place lacks the Russian name. The
// error must carry the file name passed in as well as the field.
TEST(PortfolioContent, BadFilesNameTheFileAndField) {
    const struct {
        const char* json;
        const char* names;
    } cases[] = {
        {R"({"investments": [], "valley": []})", "investments"},
        {R"({"investments": [{"place": {"en": "a"}, "fan": 1, "picture": "x"}]})", "ru"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(portfolio::LoadContentText(c.json, "invest.json", &error)) << c.json;
        EXPECT_NE(error.find("invest.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.names), std::string::npos) << error;
    }
    std::string error;
    EXPECT_TRUE(portfolio::LoadContent(&error)) << error;
    EXPECT_EQ(portfolio::Loaded().investments.size(), 11u);
}

namespace {

// Turns an investment number into its node paths and stored keys. They are built as text, so a
// node or key renamed in the game must be renamed here too.
class PortfolioScreen : public InvestFixture {
protected:
    // Adds the kept clock and investSystem when there is no instance yet, so a test can call Open
    // repeatedly, as the language test does, without a second system.
    void Open(const char* scene = portfolio::kPortfolioScene) {
        engine->LoadSceneNow(scene);
        if (!investSystem::instance) KeepClockAndSystem();
        Frames(2);
    }
    investButton& Button(int k) {
        return *Node("Investment" + std::to_string(k))->GetBehaviour<investButton>();
    }
    // Takes a full path, since children such as Collect share a name under several buildings. A
    // node under an inactive parent counts as hidden, and so does a path that leads nowhere.
    bool ShownAt(const std::string& path) {
        ie::Node* n = engine->FindPath(path);
        return n && n->activeInHierarchy();
    }
    std::string Path(int k, const char* rest) { return "City/Investment" + std::to_string(k) + "/" + rest; }
    void TapBuilding(int k) { Tap(Path(k, "Facade")); }
    // The building is tapped first because that opens the bubble holding the button. The purse
    // must hold more than the price.
    void Buy(int k) {
        TapBuilding(k);
        Tap("Bubble" + std::to_string(k) + "/PriceArea/BuyButton");
    }
    void UpgradeTap(int k) { Tap("UpgradePage" + std::to_string(k) + "/UpgradeButton"); }
    // Writes the stored keys alone and leaves the statics of investSystem as they are. U is the
    // multiplier and sum the uncollected money.
    static void StoreOwned(int k, int U, int sum = 0) {
        EPP::SetInt("invest" + std::to_string(k) + "bool", 1);
        EPP::SetInt("invest" + std::to_string(k) + "upgrade", U);
        EPP::SetInt("invest" + std::to_string(k) + "cashtopla", sum);
        EPP::SetInt("Upgrade1le", 1);
    }
};

// Every building's name stands inside its facade in each language at a readable size: a
// long name takes two lines rather than shrinking to a whisper.
TEST_F(PortfolioScreen, TheBuildingsNamesStayReadableInEveryLanguage) {
    constexpr int kSmallest = 14; // px, against the 18 of the name's own size
    game_test::TextLayout layout;
    ASSERT_TRUE(layout.ok());
    layout.InEveryLanguage([&](int language) {
        Open();
        for (int k = 1; k <= static_cast<int>(portfolio::Loaded().investments.size()); ++k) {
            const ie::Label* name = engine->FindPath(Path(k, "Facade/Name"))->As<ie::Label>();
            const int drawn = layout.DrawnWidth(*name);
            ASSERT_GT(drawn, 0) << language << " " << k;
            EXPECT_LE(drawn, name->node->size.x) << language << ": " << name->text;
            EXPECT_GE(layout.DrawnSize(*name), kSmallest) << language << ": " << name->text;
        }
    });
}

TEST_F(PortfolioScreen, BuyingNeedsMoreThanTwentyFiveDaysOfPay) {
    for (int k : {1, 7, 11}) {
        Fresh();
        // Widened to 64 bits before multiplying. For investment 1 this is 1200 x 25 = 30000: a
        // purse of 30000 is refused, and 30001 buys it and leaves 1.
        const int64_t price = int64_t{portfolio::Daily(k)} * 25;
        GameManager::_Para = static_cast<double>(price);
        Open();
        TapBuilding(k);
        ASSERT_TRUE(Shown("Bubble" + std::to_string(k))) << k;
        EXPECT_EQ(Button(k)._cashBubble->text, "$" + ExtensionMethod::formatStringWithDot(price)) << k;
        Tap("Bubble" + std::to_string(k) + "/PriceArea/BuyButton");
        EXPECT_EQ(EPP::GetInt("invest" + std::to_string(k) + "bool"), 0) << k << ": exactly the price is not enough";
        EXPECT_EQ(GameManager::_Para, static_cast<double>(price)) << k;
        EXPECT_EQ(infoManager::infoNum, 7) << k;

        GameManager::_Para = static_cast<double>(price + 1);
        const int64_t fansBefore = GameManager::Fan;
        Tap("Bubble" + std::to_string(k) + "/PriceArea/BuyButton");
        EXPECT_EQ(EPP::GetInt("invest" + std::to_string(k) + "bool"), 1) << k;
        EXPECT_TRUE(*investSystem::Bought(k)) << k;
        EXPECT_EQ(GameManager::_Para, 1) << k;
        EXPECT_EQ(ReadMoney("YeniPara"), 1) << k;
        const investButton& b = Button(k);
        // The factor is drawn at random, so the test bounds it and then uses the drawn value to
        // work out the expected fans.
        EXPECT_GE(b.randomize, 1);
        EXPECT_LE(b.randomize, 24);
        EXPECT_EQ(GameManager::Fan, fansBefore + int64_t{b.fan} * b.randomize) << k;
        EXPECT_EQ(EPP::GetString("PlayerFan"), std::to_string(GameManager::Fan)) << k;
        EXPECT_EQ(b._baslikBubble->text, "Congrats") << k;
        EXPECT_FALSE(ShownAt("Bubble" + std::to_string(k) + "/PriceArea")) << k;
    }
}

TEST_F(PortfolioScreen, UpgradingNeedsMoreThanItsPriceAndNamesTheNextMultiplier) {
    for (int k : {1, 9}) {
        Fresh();
        StoreOwned(k, 1);
        const int D = portfolio::Daily(k);
        // An upgrade costs daily amount x current multiplier x 3. For investment 1 at multiplier 1
        // that is 3600: a purse of 3600 is refused, and 3601 buys multiplier 2 and leaves 1.
        GameManager::_Para = D * 3.0;
        Open();
        TapBuilding(k);
        ASSERT_TRUE(Shown("UpgradePage" + std::to_string(k))) << k;
        investButton& b = Button(k);
        EXPECT_EQ(b.upgradeFiyat->text, "$" + ExtensionMethod::formatStringWithDot(int64_t{D} * 3)) << k;
        EXPECT_NE(b.upgradeyazisi->text.find(" 2x"), std::string::npos) << b.upgradeyazisi->text;
        UpgradeTap(k);
        EXPECT_EQ(EPP::GetInt("invest" + std::to_string(k) + "upgrade"), 1) << k << ": exactly the price is not enough";
        EXPECT_EQ(infoManager::infoNum, 7);

        GameManager::_Para = D * 3.0 + 1;
        UpgradeTap(k);
        EXPECT_EQ(EPP::GetInt("invest" + std::to_string(k) + "upgrade"), 2) << k;
        EXPECT_EQ(GameManager::_Para, 1) << k;
        EXPECT_EQ(b.upgradeyazisi->text, "Upgrade your " + b.yerinismi + " Earn Daily 3x") << k;
        EXPECT_EQ(b.upgradeFiyat->text, "$" + ExtensionMethod::formatStringWithDot(int64_t{D} * 2 * 3)) << k;
        EXPECT_FALSE(Shown("UpgradePage" + std::to_string(k))) << "the page closes on an upgrade";
        EXPECT_TRUE(ShownAt(Path(k, "UpgEffect"))) << k;

        GameManager::_Para = D * 6.0;
        TapBuilding(k);
        UpgradeTap(k);
        EXPECT_EQ(EPP::GetInt("invest" + std::to_string(k) + "upgrade"), 2) << k << ": the next price is D x 2 x 3";
    }
}

TEST_F(PortfolioScreen, UpgradesOfThreeAndSevenGrantNoFans) {
    // Investment 5 is the control: its upgrade does grant fans, so the zero gain of 3 and 7 is a
    // rule of those two.
    for (int k : {3, 7, 5}) {
        Fresh();
        GameManager::_Para = 1e9;
        Open();
        Buy(k); // opens the bubble, which draws the fan factor for this visit
        // Read after the purchase, because buying grants fans as well and would blur the upgrade's
        // share.
        const int64_t fans = GameManager::Fan;
        TapBuilding(k);
        UpgradeTap(k);
        ASSERT_EQ(EPP::GetInt("invest" + std::to_string(k) + "upgrade"), 2) << k;
        const investButton& b = Button(k);
        EXPECT_EQ(GameManager::Fan, fans + (k == 5 ? int64_t{b.fan} * b.randomize : 0)) << k;
    }
}

TEST_F(PortfolioScreen, TheIndicatorShowsFromOneLessThanTheDailyAmount) {
    const int D = portfolio::Daily(2);
    for (int sum : {D - 2, D - 1, D}) {
        Fresh();
        StoreOwned(2, 1, sum);
        Open();
        EXPECT_EQ(ShownAt(Path(2, "Collect")), sum >= D - 1) << sum;
    }
    // Not bought: a stored sum shows nothing.
    Fresh();
    // Four days' pay is far over the threshold, but the bought key is absent, and ownership
    // decides.
    EPP::SetInt("invest2cashtopla", D * 4);
    Open();
    EXPECT_FALSE(ShownAt(Path(2, "Collect")));
}

TEST_F(PortfolioScreen, BoughtInvestmentsAccrueAtEachDayStartInAnyScene) {
    GameManager::_Para = 1e7;
    // Starts in another scene, so the accrual has to come from the kept system and not from the
    // portfolio's own nodes.
    Open("Freelancers");
    NextDay();
    EXPECT_EQ(investSystem::invest1cash, 0) << "nothing bought, nothing accrues";
    engine->LoadSceneNow(portfolio::kPortfolioScene);
    Frames(1);
    Buy(1);
    EXPECT_FALSE(ShownAt(Path(1, "Collect")));
    NextDay();
    EXPECT_EQ(investSystem::invest1cash, 1200) << "from the next day start, without a restart";
    EXPECT_EQ(EPP::GetInt("invest1cashtopla"), 1200);
    EXPECT_TRUE(ShownAt(Path(1, "Collect"))) << "U = 1: shown after the first day start";
    EXPECT_EQ(LabelText(Path(1, "Collect/_cash")), "$1.200");
    Wait(3);
    EXPECT_EQ(investSystem::invest1cash, 1200) << "once per day";
    EXPECT_EQ(investSystem::invest2cash, 0);

    // A day start while another scene shows counts too, with the stored multiplier.
    investSystem::SetMultiplier(1, 4);
    engine->LoadSceneNow("Mining");
    NextDay();
    EXPECT_EQ(investSystem::invest1cash, 1200 + 4800);
}

TEST_F(PortfolioScreen, CollectingPaysTheSumOnceAndSaysSo) {
    StoreOwned(4, 2, 17800);
    GameManager::_Para = 100;
    Open();
    Tap(Path(4, "Collect"));
    EXPECT_EQ(GameManager::_Para, 17900);
    EXPECT_EQ(ReadMoney("YeniPara"), 17900);
    EXPECT_EQ(investSystem::lastcollected, 17800);
    EXPECT_EQ(EPP::GetInt("invest4cashtopla"), 0);
    EXPECT_EQ(investSystem::invest4cash, 0);
    EXPECT_EQ(infoManager::infoNum, 20);
    EXPECT_EQ(infoManager::Describe(20).text, "$17.800 Cash Collected");
    EXPECT_FALSE(ShownAt(Path(4, "Collect"))) << "the indicator goes, so the sum cannot be taken twice";
    EXPECT_TRUE(ShownAt(Path(4, "Parasac")));
    Wait(1.8);
    EXPECT_FALSE(ShownAt(Path(4, "Parasac")));
    // Not bought: nothing to collect.
    EPP::SetInt("invest5cashtopla", 999);
    // Called directly because a hidden indicator cannot be tapped: the method itself has to refuse
    // when the bought key is missing.
    Button(5).investCollect();
    EXPECT_EQ(GameManager::_Para, 17900);
}

TEST_F(PortfolioScreen, ASumLeftBeforeARestartIsAddedToNotLost) {
    StoreOwned(6, 1, 400);
    Commit();
    NewRun();
    Open();
    EXPECT_TRUE(ShownAt(Path(6, "Collect")));
    NextDay();
    EXPECT_EQ(EPP::GetInt("invest6cashtopla"), 800) << "the first day start adds to what was left";
    Tap(Path(6, "Collect"));
    // The purse holds 1000 before the tap, so two days' pay of 400 brings it to 1800.
    EXPECT_EQ(GameManager::_Para, 1000 + 800);
}

TEST_F(PortfolioScreen, OneBubbleOrPageAtATime) {
    StoreOwned(1, 1);
    Open();
    // Investment 2 is not owned, so its tap opens a bubble. Investment 1 is owned and opens an
    // upgrade page, which must close that bubble and take over the selection mark.
    TapBuilding(2);
    EXPECT_TRUE(Shown("Bubble2"));
    TapBuilding(1);
    Frames(1);
    EXPECT_TRUE(Shown("UpgradePage1"));
    EXPECT_FALSE(Shown("Bubble2"));
    EXPECT_TRUE(ShownAt(Path(1, "Selected")));
    EXPECT_FALSE(ShownAt(Path(2, "Selected")));
}

TEST_F(PortfolioScreen, TheListSlidesUpAndIsHiddenOnceDown) {
    StoreOwned(8, 3, 55200);
    Open();
    auto* slide = Node("investmentAssagiYukari")->GetBehaviour<investmentAssagiYukari>();
    EXPECT_FALSE(ShownAt("investmentAssagiYukari/List"));
    Tap("UpArrow");
    Wait(0.5);
    EXPECT_TRUE(ShownAt("investmentAssagiYukari/List"));
    EXPECT_FALSE(Shown("UpArrow"));
    EXPECT_EQ(Node("investmentAssagiYukari")->pos.y, slide->upY);
    EXPECT_EQ(LabelText("investmentAssagiYukari/List/Row8/Sum"), "$55.200");
    EXPECT_EQ(LabelText("investmentAssagiYukari/List/Row8/State"), "$55.200 a day  ·  x3");
    Tap("investmentAssagiYukari/DownArrow");
    Wait(1.0);
    EXPECT_TRUE(ShownAt("investmentAssagiYukari/List")) << "hidden only 1.1 s later";
    // The checks stand on either side of the 1.1 s mark, at 1.0 s and 1.2 s.
    Wait(0.2);
    EXPECT_FALSE(ShownAt("investmentAssagiYukari/List"));
    EXPECT_TRUE(Shown("UpArrow"));
}

} // namespace
