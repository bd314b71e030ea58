// The valley buildings: bought with money, paid at each day start with the black market's
// Silicon upgrade, told by the automatic payout toast.
#include <gtest/gtest.h>

#include "base/game_state.h"
#include "core/ExtensionMethod.h"
#include "core/GameManager.h"
#include "core/GunveSaat.h"
#include "core/infoManager.h"
#include "invest/ValleyBuildingRow.h"
#include "invest/investSystem.h"
#include "invest/portfolio_content.h"
#include "invest/valley_view.h"
#include "invest_fixture.h"
#include "support/game_test.h"

using game_test::EPP;

namespace {

// Checks the valley buildings from purchase to payout, across restarts, and the loading of their
// content. A purchase stores an owned key and a base daily pay; at a day start the kept system
// raises that pay by the Silicon level, adds it straight to the purse and raises a toast. Nothing
// waits to be collected, unlike the investments. Buildings are numbered from 0 to 12. Open adds
// the clock and system on every call, so a test resets or starts a new run before opening again.
class Valley : public InvestFixture {
protected:
    void Open(const char* scene = portfolio::kValleyScene) {
        engine->LoadSceneNow(scene);
        KeepClockAndSystem();
        Frames(2);
    }
    ValleyBuildingRow& Row(int i) { return *Node("Building" + std::to_string(i))->GetBehaviour<ValleyBuildingRow>(); }
};

TEST_F(Valley, TheSiliconLevelRaisesEachDaysPay) {
    // Integer division comes first: 100 / 33 = 3, times level 2 gives 106, while 32 / 33 = 0
    // leaves 32 unchanged even at level 9. 33000 / 33 = 1000, times 3, gives 36000.
    const struct {
        int daily, level, paid;
    } cases[] = {{100, 2, 106}, {100, 0, 100}, {32, 9, 32}, {33000, 3, 36000}};
    for (const auto& c : cases) {
        Fresh();
        EPP::SetInt("BuildCheck0", 1);
        EPP::SetInt("GunlukSliconKazanc0", c.daily);
        GameManager::MarketSliconUpgrade = c.level;
        GameManager::_Para = 0;
        Open("Freelancers");
        NextDay();
        EXPECT_EQ(GameManager::_Para, c.paid) << c.daily << " at level " << c.level;
        EXPECT_EQ(ReadMoney("YeniPara"), c.paid);
        EXPECT_EQ(infoManager::infoNum, 23);
        EXPECT_EQ(infoManager::Describe(23).text, "$" + ExtensionMethod::formatStringWithDot(int64_t{c.paid}) + " Cash Collected");
        EXPECT_EQ(investSystem::parainfo, 0) << "the toast empties what it told";
    }
}

TEST_F(Valley, EveryDayStartOfTheRunTellsThePayoutAndNothingWithoutBuildings) {
    GameManager::_Para = 0;
    Open("Mining");
    NextDay();
    EXPECT_EQ(GameManager::_Para, 0);
    EXPECT_NE(infoManager::infoNum, 23);
    // Index 12 is the last of the thirteen, so its 5000 is the whole payout and the 7000 of index
    // 13 stays out.
    investSystem::AddValley(12, 5000);
    investSystem::AddValley(13, 7000); // beyond the thirteen: never pays
    EXPECT_EQ(EPP::GetInt("BuildCheck13"), 0);
    NextDay();
    EXPECT_EQ(GameManager::_Para, 5000);
    // The message number stays 23 from one payout to the next, so this counter is what proves that
    // a second toast was raised.
    const int raised = infoManager::bugunku_info;
    NextDay();
    EXPECT_EQ(GameManager::_Para, 10000);
    EXPECT_GT(infoManager::bugunku_info, raised);
    EXPECT_EQ(infoManager::infoNum, 23);
}

TEST_F(Valley, BuyingNeedsThePriceAndStoresThePay) {
    const portfolio::ValleyBuilding& first = portfolio::Loaded().valley[0];
    // Here the exact price is enough, unlike the investments, which need more than theirs: one
    // short is refused, and the full price leaves 0.
    GameManager::_Para = first.price - 1.0;
    GameManager::MarketSliconUpgrade = 2;
    Open();
    Tap("ValleyList/Building0/BuyButton");
    EXPECT_EQ(EPP::GetInt("BuildCheck0"), 0);
    EXPECT_EQ(infoManager::infoNum, 7);
    GameManager::_Para = first.price;
    Tap("ValleyList/Building0/BuyButton");
    EXPECT_EQ(EPP::GetInt("BuildCheck0"), 1);
    // The stored pay is the base amount without the Silicon bonus. The bonus is worked out at
    // payout and for the label, so a level bought later raises buildings already owned.
    EXPECT_EQ(EPP::GetInt("GunlukSliconKazanc0"), first.daily);
    EXPECT_EQ(GameManager::_Para, 0);
    Frames(1);
    EXPECT_FALSE(Node("Building0")->FindDescendant("BuyButton")->activeInHierarchy()) << "bought once";
    const int paid = first.daily + first.daily / 33 * 2;
    EXPECT_EQ(Row(0).payLabel->text, "$" + ExtensionMethod::formatStringWithDot(int64_t{paid}) + " a day");
    NextDay();
    EXPECT_EQ(GameManager::_Para, paid) << "pays from the next day start";
    GameManager::MarketSliconUpgrade = 3; // the black market sold another level
    Frames(1);
    EXPECT_EQ(Row(0).payLabel->text,
              "$" + ExtensionMethod::formatStringWithDot(int64_t{first.daily + first.daily / 33 * 3}) + " a day");
    // A restart keeps it.
    Commit();
    NewRun();
    Open();
    EXPECT_TRUE(Row(0).Owned());
    EXPECT_FALSE(Row(1).Owned());
}

TEST_F(Valley, ARestartWithinTheDaysFirstSecondNeitherPaysNorAccruesAgain) {
    // One building paying 100 and investment 6 at multiplier 1, which earns 400: the restart must
    // repeat neither the payout nor the accrual.
    EPP::SetInt("BuildCheck0", 1);
    EPP::SetInt("GunlukSliconKazanc0", 100);
    EPP::SetInt("invest6bool", 1);
    EPP::SetInt("invest6upgrade", 1);
    EPP::SetInt("Upgrade1le", 1);
    for (const char* done : {"OyunailkGirismi", "GuncellemeProblemi2", "GuncellemeProblemi3", "EskiParaYeniPara", "firststart"})
        EPP::SetInt(done, 1); // a save past its first start: the boot keeps its money
    GameManager::_Para = 0;
    Open("Freelancers");
    NextDay();
    ASSERT_LT(GunveSaat::saat, 1.0f);
    ASSERT_EQ(GameManager::_Para, 100);
    ASSERT_EQ(EPP::GetInt("invest6cashtopla"), 400);
    for (int restart = 0; restart < 2; ++restart) {
        // A clock saved as 0 puts the next boot back at the very start of the day, where a second
        // payout could happen. Commit follows, so the new run reads this value.
        EPP::SetInt("SaatKac", 0); // a screen left within the first second saved the clock
        Commit();
        ResetAllGameState();
        NewEngine();
        Boot();
        Frames(3);
        // If the clock had moved past the first second, the checks below would no longer cover
        // this case.
        ASSERT_LT(GunveSaat::saat, 1.0f) << "the restart is within the first second";
        EXPECT_EQ(ReadMoney("YeniPara"), 100) << "restart " << restart;
        EXPECT_EQ(EPP::GetInt("invest6cashtopla"), 400) << "restart " << restart;
    }
    // The block on paying again holds for the same day alone: the next day start adds another 100
    // and another 400.
    NextDay();
    EXPECT_EQ(GameManager::_Para, 200) << "the next day pays";
    EXPECT_EQ(EPP::GetInt("invest6cashtopla"), 800);
}

TEST(ValleyContent, BadFilesAreRefused) {
    // Eleven complete investments come first, so that the refusal can be blamed on the valley
    // part.
    std::string many = R"({"investments": [)";
    for (int k = 0; k < 11; ++k)
        many += std::string(k ? "," : "") + R"({"place": {"en": "a", "ru": "a", "tr": "a", "es": "a"}, "fan": 1, "picture": "x"})";
    const std::string building = R"({"name": {"en": "b", "ru": "b", "tr": "b", "es": "b"}, "picture": "x", "price": 10, "daily": 1})";
    // One building more than the thirteen allowed, each valid by itself, so the count is what gets
    // refused.
    std::string fourteen;
    for (int i = 0; i < 14; ++i) fourteen += std::string(i ? "," : "") + building;
    const std::string cases[] = {
        many + R"(], "valley": []})",
        many + "], \"valley\": [" + fourteen + "]}",
        many + R"(], "valley": [{"name": {"en": "b", "ru": "b", "tr": "b", "es": "b"}, "picture": "x", "price": 0, "daily": 1}]})",
    };
    for (const std::string& json : cases) {
        std::string error;
        EXPECT_FALSE(portfolio::LoadContentText(json, "invest.json", &error)) << json;
        EXPECT_NE(error.find("valley"), std::string::npos) << error;
    }
    std::string error;
    // The same investments with one valid building load, which shows that the shared beginning is
    // not what failed above.
    EXPECT_TRUE(portfolio::LoadContentText(many + "], \"valley\": [" + building + "]}", "invest.json", &error)) << error;
    EXPECT_TRUE(portfolio::LoadContent(&error)) << error; // the game's own file again
}

} // namespace
