// The screens the bar and the balloon lead to, and the navigation texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "hud/hud_fixture.h"
#include "kit/ui_kit.h"
#include "ui/bottom_bar_view.h"

namespace hud_test {
namespace {

class NavScreens : public HudTest {};

TEST_F(NavScreens, CityMapLeadsToTheShopAndTheInvestments) {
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

TEST_F(NavScreens, WorldMapNamesWhereThePlayerIsAndGoesNext) {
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

// Every screen of its own has its way back to the office under one name, as players and
// scripts expect it.
TEST_F(NavScreens, EveryScreenLeadsBackToTheOfficeByItsBackButton) {
    EPP::SetInt("GuideTaken5", 1); // the club's introduction read
    EPP::SetInt("BlackMarketAccess", 1);
    for (const char* scene : {"Freelancers", "Mining", "BlackMarket", "Map", "MapBaloon", "invest", "Portfolio", "Valley",
                              "Coupons", "eShop", "Games", "Disco"}) {
        engine->LoadSceneNow(scene);
        Frames(2);
        ASSERT_EQ(engine->sceneName(), scene);
        ie::Node* back = engine->FindAny("BackButton");
        ASSERT_NE(back, nullptr) << scene;
        EXPECT_TRUE(back->activeInHierarchy()) << scene;
        EXPECT_TRUE(Tap(back)) << scene;
        Frames(2);
        EXPECT_EQ(engine->sceneName(), "Sahne") << "from " << scene;
    }
}

// The right edge of what a row draws: its own rectangle, or for a plain group the rightmost
// of its active children, in the row's parent's coordinates.
float DrawnRight(const ie::Node& row) {
    if (row.widget() || row.childCount() == 0) return row.pos.x + row.size.x;
    float right = row.pos.x;
    for (size_t i = 0; i < row.childCount(); ++i)
        if (row.child(i)->activeSelf()) right = std::max(right, row.pos.x + DrawnRight(*row.child(i)));
    return right;
}

// Every scrolling list leaves its right edge to the scroll bar the renderer draws there: no
// row runs under the bar.
TEST_F(NavScreens, ScrollingListsKeepTheirRowsClearOfTheScrollBar) {
    constexpr float kBarZone = 10; // the bar's lane at the list's right
    EPP::SetInt("BlackMarketAccess", 1);
    std::function<void(ie::Node&, const char*)> check = [&](ie::Node& n, const char* scene) {
        if (n.As<ie::ScrollList>()) {
            for (size_t i = 0; i < n.childCount(); ++i)
                EXPECT_LE(DrawnRight(*n.child(i)), n.size.x - kBarZone) << scene << ": " << n.name() << "/" << n.child(i)->name();
        }
        for (size_t i = 0; i < n.childCount(); ++i) check(*n.child(i), scene);
    };
    for (const char* scene : {"Freelancers", "BlackMarket", "invest", "Valley", "eShop", "Games"}) {
        engine->LoadSceneNow(scene);
        Frames(2);
        check(engine->sceneRoot(), scene);
    }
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
