// The head-up display: what its labels say, how its bars move, and that it is one display
// kept across scenes.
#include <gtest/gtest.h>

#include <cmath>

#include "base/Lang.h"
#include "core/GunveSaat.h"
#include "hud/hud_fixture.h"
#include "ui/LeftCanvasAreaStas.h"

namespace hud_test {
namespace {

using H = LeftCanvasAreaStas;

TEST(HudTexts, MoneyShowsWhatIsHeldAndZeroWhenNothingShows) {
    struct Case {
        double money;
        const char* shown;
    } cases[] = {
        {0, "$0"},              // nothing held: "$0", never "$"
        {0.4, "$0"},            // rounds to nothing
        {-0.3, "$0"},
        {1000, "$1,000"},
        {999989, "$999,989"},   // the money held, not 10 more
        {999990, "$999,990"},
        {999999, "$999,999"},
        {1000000, "$1 M"},
        {1234567, "$1.234 M"},
        {2.5e9, "$2.5 B"},
    };
    for (const Case& c : cases) EXPECT_EQ(H::CashText(c.money), c.shown) << c.money;
}

TEST(HudTexts, ReputationShowsWhatIsHeldDotGrouped) {
    EXPECT_EQ(H::ReputationText(0), "0"); // not 100
    EXPECT_EQ(H::ReputationText(7), "7");
    EXPECT_EQ(H::ReputationText(1234567), "1.234.567");
    EXPECT_EQ(H::ReputationText(-5), "0"); // a broken counter shows 0, never an empty label
    EXPECT_EQ(H::BtcText(0), "0");
    EXPECT_EQ(H::BtcText(1900000000), "1.900.000.000");
}

class Hud : public HudTest {};

TEST_F(Hud, FreshOfficeShowsNameDayLevelAndMoney) {
    EPP::SetString("PlayerName", "Alice");
    EPP::SetInt("KacinciGun", 4);
    GunveSaat::DailyGun = 4;
    OpenOffice();
    EXPECT_EQ(H::shownName, "Alice");
    EXPECT_EQ(H::shownDay, "4 /DAY(S)");
    EXPECT_EQ(H::shownLevel, "1 LEVEL");
    EXPECT_EQ(H::shownCash, "$1,000");
    EXPECT_EQ(H::shownBtc, "0");
    EXPECT_EQ(H::shownFan, "0");
    // The labels themselves say it, not only the mirrors.
    EXPECT_EQ(LabelText("_Cash"), "$1,000");
    EXPECT_EQ(LabelText("_name"), "Alice");
    EXPECT_TRUE(device.ScreenKeptAwake());
}

TEST_F(Hud, MoneyEarnedCountsUpToTheNewSumAndALossShowsAtOnce) {
    OpenOffice();
    Seconds(0.5f);
    ASSERT_EQ(H::shownCash, "$1,000");
    GameManager::_Para = 2000;
    Seconds(0.5f);
    EXPECT_NE(H::shownCash, "$1,000") << "counting";
    EXPECT_NE(H::shownCash, "$2,000") << "not there yet";
    Seconds(1.0f);
    EXPECT_EQ(H::shownCash, "$2,000");
    EXPECT_EQ(LabelText("_Cash"), "$2,000");
    GameManager::_Para = 500;
    Seconds(0.4f);
    EXPECT_EQ(H::shownCash, "$500");
}

TEST_F(Hud, MoneyReputationAndBtcLabelsFollowWithinAFewTenthsOfASecond) {
    OpenOffice();
    Seconds(0.5f);
    GameManager::_Para = 0;
    GameManager::_Reputation = 2500;
    GameManager::_Crystal = 12345;
    Seconds(0.4f);
    EXPECT_EQ(H::shownCash, "$0");
    EXPECT_EQ(H::shownFan, "2.500");
    EXPECT_EQ(H::shownBtc, "12.345");
    // A reputation change alone also shows (the money stays as it is).
    GameManager::_Reputation = 2600;
    Seconds(0.4f);
    EXPECT_EQ(H::shownFan, "2.600");
}

TEST_F(Hud, ExperienceBarMovesTowardItsTargetAtTheLevelRate) {
    GameManager::_Level = 2;
    GameManager::_MaxExp = 1100;
    OpenOffice();
    auto* bar = Node("ExpSlider")->As<ie::Slider>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->maxValue, 1100);
    GameManager::_Exp = 1000;
    Frames(1);
    // 2 x 1255 units a second: a sixtieth of a second moves about 41.8 units.
    EXPECT_NEAR(bar->value(), 2 * 1255.0f / 60.0f, 0.5f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(bar->value(), 1000);
    // A level-up empties the bar again and names the new level.
    GameManager::_Level = 3;
    GameManager::_MaxExp = 1650;
    GameManager::_Exp = 0;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(bar->value(), 0);
    EXPECT_FLOAT_EQ(bar->maxValue, 1650);
    EXPECT_EQ(H::shownLevel, "3 LEVEL");
}

TEST_F(Hud, DayBarFollowsTheClockAndANewDayRenamesTheDay) {
    EPP::SetInt("KacinciGun", 1);
    GunveSaat::DailyGun = 1;
    OpenOffice();
    auto* bar = Node("_gunslider")->As<ie::Slider>();
    ASSERT_NE(bar, nullptr);
    Seconds(3);
    EXPECT_FLOAT_EQ(bar->maxValue, GunveSaat::maxSaat);
    EXPECT_NEAR(bar->value(), GunveSaat::saat, 0.05f);
    EXPECT_GT(bar->value(), 2.0f);
    // Run the day out: the day counter moves on and the bar starts again.
    while (GunveSaat::DailyGun == 1 && engine->time() < 200) Frames(1);
    ASSERT_EQ(GunveSaat::DailyGun, 2);
    Frames(1);
    EXPECT_EQ(H::shownDay, "2 /DAY(S)");
    EXPECT_LT(bar->value(), 1.0f);
}

TEST_F(Hud, WritesTheClockEveryFiveSeconds) {
    OpenOffice();
    EPP::SetInt("SaatKac", -1);
    Seconds(5.2f);
    EXPECT_NE(EPP::GetInt("SaatKac"), -1);
    EXPECT_EQ(EPP::GetInt("SaatKac"), GunveSaat::saat_int);
}

TEST_F(Hud, OneDisplayKeptAcrossScenesAndHiddenOnTheLoadingScreen) {
    OpenOffice();
    LeftCanvasAreaStas* first = H::instance;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->node()->persistent());
    engine->LoadSceneNow("Mining");
    Frames(2);
    EXPECT_EQ(H::instance, first);
    EXPECT_TRUE(Shown("HudView"));
    EXPECT_FALSE(Shown("MenuGear")) << "no menu on this screen";
    engine->LoadSceneNow("Sahne");
    Frames(2);
    EXPECT_EQ(H::instance, first) << "a second office visit keeps the first display";
    int displays = 0;
    for (const auto& c : engine->persistentRoot().children())
        if (c->name() == "LeftCanvasAreaStas" && !c->destroyed()) ++displays;
    EXPECT_EQ(displays, 1);
    EXPECT_TRUE(Shown("MenuGear"));
    engine->LoadSceneNow("Loading");
    Frames(1);
    EXPECT_FALSE(Shown("HudView"));
}

TEST_F(Hud, NameEnteredInTheOfficeShowsAfterTheReload) {
    OpenOffice();
    EXPECT_EQ(H::shownName, "");
    EPP::SetString("PlayerName", "Bora");
    engine->LoadSceneNow("Sahne"); // as the name entry does
    Frames(2);
    EXPECT_EQ(H::shownName, "Bora");
}

TEST_F(Hud, LanguageChangeRenamesDayAndLevel) {
    EPP::SetInt("OyunailkGirismi", 1); // past the first start: the stored language counts
    EPP::SetInt("Dilimiz", 1);
    OpenOffice();
    EXPECT_EQ(H::shownLevel, "1 LEVEL");
    EPP::SetInt("Dilimiz", 3);
    Lang::Get(); // the settings select the table as they store the choice
    Frames(1);
    EXPECT_EQ(H::shownLevel, "1 " + Lang::Of(Language::Turkish).Leveltext());
    EXPECT_NE(H::shownDay.find(Lang::Of(Language::Turkish).Daystext()), std::string::npos);
}

TEST_F(Hud, NameButtonOpensTheNameEntryAndThePlusLeadsToTheShop) {
    EPP::SetString("PlayerName", "Alice");
    OpenOffice();
    ie::Node* entry = Node("SetNameUi");
    if (entry) {
        entry->SetActive(false);
        Tap("NameButton");
        EXPECT_TRUE(entry->activeSelf());
    }
    Tap("ShopPlus");
    Frames(1);
    EXPECT_EQ(engine->sceneName(), "eShop");
}

TEST_F(Hud, TheShopIsNoWayOutOfJail) {
    OpenOffice();
    EXPECT_TRUE(Shown("ShopPlus"));
    GameManager::injail = true; // sent to jail from the office: the display stays
    engine->LoadSceneNow("Hapishane");
    Frames(2);
    EXPECT_FALSE(Shown("ShopPlus"));
    H::instance->Shopagotur();
    Frames(1);
    EXPECT_EQ(engine->sceneName(), "Hapishane");
}

} // namespace
} // namespace hud_test
