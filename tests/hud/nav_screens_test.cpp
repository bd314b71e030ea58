// The screens registered ahead of their parts: each one is finished-looking, leads back to
// the office and gives way to a real screen registered under its name.
#include <gtest/gtest.h>

#include <set>

#include "hud/hud_fixture.h"
#include "kit/ui_kit.h"
#include "scenes/placeholder_scenes.h"
#include "ui/bottom_bar_view.h"

namespace hud_test {
namespace {

class Placeholders : public HudTest {};

TEST_F(Placeholders, EveryLaterScreenIsRegisteredAndLeadsBack) {
    const std::vector<std::string> expected = {"BaloonReset", "StartOver"};
    EXPECT_EQ(PlaceholderSceneNames(), expected);
    for (const std::string& name : expected) {
        ASSERT_TRUE(engine->HasScene(name)) << name;
        engine->LoadSceneNow(name);
        Frames(1);
        ASSERT_EQ(engine->sceneName(), name);
        // A title and a line, both filled, inside the canvas and below the head-up display.
        for (const char* part : {"Title", "Line"}) {
            ie::Node* n = engine->sceneRoot().FindDescendant(part);
            ASSERT_NE(n, nullptr) << name << " " << part;
            EXPECT_FALSE(n->As<ie::Label>()->text.empty()) << name << " " << part;
        }
        ie::RectF card = engine->sceneRoot().FindChild("Card")->WorldRect();
        EXPECT_GE(card.y, ui::kHudHeight) << name;
        EXPECT_LE(card.y + card.h, 1280) << name;
        Tap("BackButton");
        Frames(1);
        EXPECT_EQ(engine->sceneName(), "Sahne") << "back from " << name;
    }
}

TEST_F(Placeholders, ARealScreenReplacesItsPlaceholder) {
    bool built = false;
    engine->RegisterScene("Mining", [&built](ie::Node&) { built = true; });
    RegisterPlaceholderScenes(*engine); // registering again keeps the real one
    engine->LoadSceneNow("Mining");
    EXPECT_TRUE(built);
}

TEST_F(Placeholders, CityMapLeadsToTheShopAndTheInvestments) {
    engine->LoadSceneNow("Map");
    Frames(1);
    Tap("InvestButton");
    Frames(1);
    EXPECT_EQ(engine->sceneName(), "invest");
    engine->LoadSceneNow("Map");
    Frames(1);
    Tap("ShopButton");
    Frames(1);
    EXPECT_EQ(engine->sceneName(), "eShop");
}

TEST_F(Placeholders, WorldMapNamesWhereThePlayerIsAndGoesNext) {
    GameManager::_MapPlace = 9; // the route wraps after the tenth country
    engine->LoadSceneNow("MapBaloon");
    Frames(1);
    ie::Node* here = engine->FindPath("Pins/9");
    ie::Node* next = engine->FindPath("NextChip/Text");
    ASSERT_NE(here, nullptr);
    EXPECT_EQ(engine->FindPath("Pins/9/Name/Text")->As<ie::Label>()->text, "USA");
    EXPECT_TRUE(engine->FindPath("Pins/9/Here")->activeInHierarchy()) << "the balloon stands at the USA";
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->As<ie::Label>()->text.find("Türkiye"), std::string::npos);
}

TEST(NavTexts, FilledInFourLanguagesAndTranslated) {
    for (int id = 0; id < static_cast<int>(NavText::Count); ++id) {
        std::set<std::string> seen;
        for (int lang = 1; lang <= 4; ++lang) {
            const std::string& t = NavString(static_cast<NavText>(id), lang);
            EXPECT_FALSE(t.empty()) << id << " " << lang;
            seen.insert(t);
        }
        // Russian always differs from English (another script); a few words are shared by
        // Spanish or Turkish ("Freelancers", "Ranking").
        EXPECT_NE(NavString(static_cast<NavText>(id), 1), NavString(static_cast<NavText>(id), 2)) << id;
        EXPECT_GE(seen.size(), 2u) << id;
    }
    EXPECT_EQ(NavString(NavText::CaptionMail, 3), "Posta");
    EXPECT_EQ(NavString(NavText::CaptionMail, 0), "Mail"); // unknown language: English
}

} // namespace
} // namespace hud_test
