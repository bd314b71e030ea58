// The office items in the office: each level shows its variants, levels outside an item's
// range leave it as the office was built, and the last choice between the market and the
// shop is what the office shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/renderer.h"
#include "base/itemSahneAyarlamasi.h"
#include "core/GameManager.h"
#include "kit/ui_kit.h"
#include "shop/SatinAlinanPaketler.h"
#include "training/player_fixture.h"

using player_test::EPP;
using player_test::PlayerTest;

namespace {

bool Overlap(const ie::RectF& a, const ie::RectF& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class OfficeItems : public PlayerTest {
protected:
    // Each variant of an item (levels 1 to `count`), shown in the office, overlaps none of `parts`.
    void ExpectVariantsClear(const char* item, int* level, int count, std::initializer_list<const char*> parts) {
        for (int k = 1; k <= count; ++k) {
            *level = k;
            Load("Sahne");
            const std::string name = item + std::to_string(k);
            ASSERT_TRUE(Shown(name)) << name;
            const ie::RectF rect = Node(name)->WorldRect();
            for (const char* part : parts) EXPECT_FALSE(Overlap(rect, Node(part)->WorldRect())) << name << " over " << part;
        }
        *level = 0;
    }
    // The variants of item that show, as their numbers ("Drone2" is 2).
    std::vector<int> ShownVariants(const std::string& item, int count) {
        std::vector<int> shown;
        for (int k = 1; k <= count; ++k)
            if (Shown(item + std::to_string(k))) shown.push_back(k);
        return shown;
    }
};

using I = itemSahneAyarlamasi;

TEST_F(OfficeItems, EachLevelShowsItsVariants) {
    struct Case {
        const char* item;
        int* level;
        int count;
        int value;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {"PcKasa", &I::pckasasi, 6, 4, {4}},    {"PcKasa", &I::pckasasi, 6, 0, {1}},   {"PcKasa", &I::pckasasi, 6, 9, {1}},
        {"Minivan", &I::minivan, 8, 7, {7}},    {"Minivan", &I::minivan, 8, 0, {1}},   {"Ekran", &I::ekran, 2, 2, {2}},
        {"Ekran", &I::ekran, 2, 0, {1}},        {"Masa", &I::masa, 2, 2, {2}},         {"HackBox", &I::hackbox, 3, 3, {3}},
        {"HackBox", &I::hackbox, 3, 0, {}},     {"Drone", &I::Drone, 4, 1, {1}},       {"Drone", &I::Drone, 4, 2, {1, 2}},
        {"Drone", &I::Drone, 4, 3, {2, 3}},     {"Drone", &I::Drone, 4, 4, {3, 4}},    {"Drone", &I::Drone, 4, 0, {}},
        {"Tatil", &I::tatil, 2, 1, {1}},        {"Tatil", &I::tatil, 2, 2, {2}},       {"Tatil", &I::tatil, 2, 3, {}},
        {"Dolap", &I::buzdolabi, 3, 3, {3}},    {"Dolap", &I::buzdolabi, 3, 2, {2}},   {"Kulaklik", &I::kulaklik, 2, 2, {2}},
        {"Uydu", &I::uydu, 2, 1, {1}},          {"Hosting", &I::hosting, 1, 1, {1}},   {"Fiber", &I::fiber, 1, 1, {1}},
        {"UzayTema", &I::uzaytemasi, 1, 1, {1}}, {"UzayTema", &I::uzaytemasi, 1, 2, {}},
    };
    for (const Case& c : cases) {
        *c.level = c.value;
        Load("Sahne");
        EXPECT_EQ(ShownVariants(c.item, c.count), c.shown) << c.item << " at level " << c.value;
        *c.level = 0;
    }
}

TEST_F(OfficeItems, TheFridgesAndTheMusicBoxClearTheStudioButton) {
    ExpectVariantsClear("Dolap", &I::buzdolabi, 3, {"StudioButton", "GameCount"});
}

// Every hack box, with its antenna, stands on the floor before the desk, off the rug.
TEST_F(OfficeItems, TheHackBoxesStandOffTheRug) { ExpectVariantsClear("HackBox", &I::hackbox, 3, {"Rug"}); }

TEST_F(OfficeItems, TheNewDeskAndScreensTakeTheOldOnesPlace) {
    Load("Sahne");
    EXPECT_TRUE(Shown("Desk"));
    EXPECT_TRUE(Shown("Computer"));
    I::masa = 2;
    I::ekran = 2;
    Load("Sahne");
    EXPECT_FALSE(Shown("Desk"));
    EXPECT_FALSE(Shown("Computer"));
    EXPECT_TRUE(Shown("Masa2"));
    EXPECT_TRUE(Shown("Ekran2"));
}

TEST_F(OfficeItems, TheOfficeShowsTheLastDroneChosen) {
    GameManager::_Crystal = 2000;
    EPP::SetInt("BlackMarketAccess", 1);
    Load("BlackMarket");
    Tap("Row5/Buy"); // the market's drones: level 3
    Load("Sahne");
    EXPECT_EQ(ShownVariants("Drone", 4), (std::vector<int>{2, 3}));

    SatinAlinanPaketler::ChooseItem(9); // the shop's first drone
    Load("Sahne");
    EXPECT_EQ(ShownVariants("Drone", 4), (std::vector<int>{1}));

    Load("BlackMarket");
    Tap("Row5/PlaceAgain");
    Load("Sahne");
    EXPECT_EQ(ShownVariants("Drone", 4), (std::vector<int>{2, 3}));
}

// The balloon and its question mark hop, but never up under the head-up display.
TEST_F(OfficeItems, TheBalloonHopsBelowTheHeadUpDisplay) {
    EPP::SetInt("itemBalon", 1);
    Restart();
    Frames(2);
    ASSERT_TRUE(Shown("Balloon"));
    ie::Node* balloon = Node("Balloon");
    ASSERT_NE(balloon->animator(), nullptr);
    const ie::RectF rect = balloon->WorldRect();
    const float top = std::min(rect.y, balloon->FindChild("Guide")->WorldRect().y);
    ie::Animator hop = *balloon->animator();
    float highest = 0;
    for (int step = 0; step < 400; ++step) {
        hop.time = static_cast<float>(step) * 0.01f;
        highest = std::min(highest, ie::app::AnimatorXform(hop, rect).ty);
    }
    EXPECT_LT(highest, 0) << "it does hop";
    EXPECT_GE(top + highest, ui::kHudHeight);
}

TEST_F(OfficeItems, TheBoughtBalloonShowsAfterARestart) {
    EPP::SetInt("itemBalon", 1);
    EPP::SetInt("itemUydu", 2);
    Restart();
    Frames(2);
    EXPECT_EQ(I::balon, 1);
    EXPECT_TRUE(Shown("Balloon"));
    EXPECT_TRUE(Shown("Uydu2"));
}

} // namespace
