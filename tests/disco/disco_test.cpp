// The dance club: what a tap costs, the crowd's speed with its flames and clock steps, the
// end of a dance, the gifts, the money label, the introduction and leaving with a restart.
#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.h"
#include "core/GunveSaat.h"
#include "core/infoManager.h"
#include "disco/DansManager.h"
#include "disco/SoloFan.h"
#include "disco/disco.h"
#include "training/player_fixture.h"

using player_test::EPP;
using player_test::PlayerTest;

namespace {

// The tests play the club scene from outside: they tap nodes by name or call DansClick directly,
// let time pass with Frames and Wait, then compare labels, static game values and stored
// preferences. Most of them start with Open, which sets up the purse and a returning player's save
// before the club is loaded and keeps the DansManager found there. Because money and dance state
// live in statics, loops over money or music cases call Fresh before Open, so one case does not
// start from the last one's leftovers.
class Disco : public PlayerTest {
protected:
    // Puts the amount in both the live value and the stored string, so the two agree before the
    // first tap. The ASSERT at the end only returns from Open, not from the calling test, so
    // manager can still be null there after a failure.
    void Open(double money) {
        GameManager::_Para = money;
        EPP::SetString("YeniPara", std::to_string(money));
        // Marks the introduction as read. Without it DansGuide would open with the scene, as the
        // introduction test shows.
        EPP::SetInt("GuideTaken5", 1);
        EPP::SetInt("isimyazildimi", 1); // a returning player's save, for the restarts
        EPP::SetInt("OyunailkGirismi", 1);
        EPP::SetInt("EskiParaYeniPara", 1);
        Load("Sahne");
        Load("Disco", 3);
        manager = Node("DansManager")->GetBehaviour<DansManager>();
        ASSERT_NE(manager, nullptr);
    }
    bool Lit(const char* name) { return Shown(name); }
    DansManager* manager = nullptr;
};

// The price is an inclusive limit: exactly 50 dances and leaves 0, while 49.99 is refused and
// stays whole. A debt of -200 is refused too and is not changed by the attempt.
TEST_F(Disco, ATapNeedsFiftyDollarsAndTakesThem) {
    struct Case {
        double money;
        bool danced;
        double after;
    } cases[] = {{50, true, 0}, {49.99, false, 49.99}, {0, false, 0}, {-200, false, -200}, {1000, true, 950}};
    for (const Case& c : cases) {
        Fresh();
        Open(c.money);
        // Counted before the tap because a refusal is checked as growth of this number, not as a
        // fixed value.
        const int notices = infoManager::bugunku_info;
        Tap("DansButton");
        EXPECT_EQ(DansManager::dansediyor, c.danced) << c.money;
        EXPECT_DOUBLE_EQ(GameManager::_Para, c.after) << c.money;
        EXPECT_DOUBLE_EQ(std::stod(EPP::GetString("YeniPara")), c.after) << "stored with the tap: " << c.money;
        if (!c.danced) {
            EXPECT_EQ(infoManager::infoNum, 7) << "\"Need more money!!\" for " << c.money;
            EXPECT_GT(infoManager::bugunku_info, notices);
        }
    }
}

// The tap counts bracket the switching points instead of fixing them: the boxes must light after
// tap 195 and by tap 205, the flames of the guns and the 0.12 clock step after tap 280 and by tap
// 290.
TEST_F(Disco, LongDancingLightsTheBoxesThenTheGunsWithADoubleClockStep) {
    // 400 taps at 50 cost 20,000, so money cannot run out during the climb.
    Open(1e9);
    Wait(1.5); // the guns are in the hands
    struct Step {
        int tapsSoFar;
        bool boxes, guns;
        float clockPerTap;
    } steps[] = {{1, false, false, 0.06f}, {195, false, false, 0.06f}, {205, true, false, 0.06f},
                 {280, true, false, 0.06f}, {290, true, true, 0.12f}, {400, true, true, 0.12f}};
    int taps = 0;
    for (const Step& s : steps) {
        // Stops one short of the wanted count, so the last tap can be measured alone. For the step
        // at 195 the loop ends with 194 taps made and the measured one is the 195th.
        while (taps < s.tapsSoFar - 1) {
            manager->DansClick();
            ++taps;
        }
        // Set back before each measured tap, so the difference is that single tap's step and not
        // the sum of the taps before it.
        GunveSaat::saat = 10.0f;
        manager->DansClick();
        ++taps;
        EXPECT_NEAR(GunveSaat::saat - 10.0f, s.clockPerTap, 1e-4f) << "tap " << taps;
        Frames(1);
        EXPECT_EQ(Lit("kutualev"), s.boxes) << "tap " << taps;
        EXPECT_EQ(Lit("kutualev2"), s.boxes) << "tap " << taps;
        ASSERT_NE(manager->sagalev, nullptr);
        EXPECT_EQ(manager->sagalev->activeInHierarchy(), s.guns) << "tap " << taps;
        EXPECT_EQ(manager->solalev->activeInHierarchy(), s.guns) << "tap " << taps;
    }
    EXPECT_NEAR(DansManager::kalabalikHizi, 7.0f, 0.03f) << "the crowd stops speeding up near 7";
    // The animation has to follow the static speed, so a change to one without the other fails
    // here.
    EXPECT_NEAR(Node("_kalabalik")->animator()->speed, DansManager::kalabalikHizi, 1e-6f);
}

// 260 taps are enough to light the boxes, by the bounds of the test above, so finding kutualev
// dark at the end really shows it was put out.
TEST_F(Disco, HalfASecondWithoutATapEndsTheDanceAndCalmsTheCrowd) {
    Open(1e6);
    for (int i = 0; i < 260; ++i) manager->DansClick();
    Frames(1);
    ASSERT_TRUE(Shown("_kalabalik"));
    EXPECT_FALSE(Shown("DansButton")) << "the floor takes the taps while dancing";
    Wait(0.4);
    EXPECT_TRUE(DansManager::dansediyor) << "0.4 s is no pause yet";
    // Restarts the pause. The dance button is hidden at this point, so the tap goes to the floor,
    // and the 0.6 s that follow are counted from here.
    Tap("DanceFloor");
    Wait(0.6);
    EXPECT_FALSE(DansManager::dansediyor);
    EXPECT_FLOAT_EQ(DansManager::kalabalikHizi, 1.0f);
    EXPECT_FALSE(Shown("_kalabalik"));
    EXPECT_FALSE(Shown("kutualev"));
    EXPECT_TRUE(Shown("DansButton"));
    EXPECT_TRUE(Shown("kiz1")) << "the resting dancers are back";
    // Together with the 0.6 s before, 2.6 s have gone by since the last tap, past the 2.1 s after
    // which the guns leave.
    Wait(2.0);
    EXPECT_FALSE(manager->silah1->activeSelf()) << "the guns go 2.1 s after the last tap";
    // The next dance starts from the bottom again.
    manager->DansClick();
    EXPECT_NEAR(DansManager::kalabalikHizi, 1.02f, 1e-5f);
}

// Keeps its own totals of the three rewards and adds to them only when a win should count.
// Comparing all three after each gift also catches a gift that pays into the wrong one.
TEST_F(Disco, LuckyTapsWinOneGiftAtATime) {
    Open(1e6);
    int64_t coupons = GameManager::_Coupon, reputation = GameManager::_Reputation;
    int btc = GameManager::_Crystal, gifts = 0;
    for (int round = 0; round < 40; ++round) {
        manager->DansClick();
        // Both flags are read between the click and the frame, since a win raises odul only in the
        // frame. Read after it, busy would be true for the new gift itself and the win would be
        // skipped.
        const bool lucky = DansManager::OdulLotto > DansManager::kGiftAbove;
        const bool busy = DansManager::odul;
        Frames(1);
        if (!lucky || busy) continue;
        ASSERT_TRUE(DansManager::odul);
        ++gifts;
        // sonOdul picks the reward: 1 adds 1 BTC, 2 adds 3 coupons, anything else adds 7
        // reputation. Each has its own picture.
        switch (DansManager::sonOdul) {
        case 1: ++btc; EXPECT_TRUE(Shown("_OdulBtc")); break;
        case 2: coupons += 3; EXPECT_TRUE(Shown("_OdulQr")); break;
        default: reputation += 7; EXPECT_TRUE(Shown("_OdulRp")); break;
        }
        EXPECT_EQ(GameManager::_Crystal, btc);
        EXPECT_EQ(GameManager::_Coupon, coupons);
        EXPECT_EQ(GameManager::_Reputation, reputation);
        const char* key = DansManager::sonOdul == 1 ? "CRYSTAL" : DansManager::sonOdul == 2 ? "tarlaQ" : "KarmaRp";
        // CRYSTAL is stored as an int and the other two as strings, so the reading must match the
        // kind before both are compared as text.
        const std::string stored = DansManager::sonOdul == 1 ? std::to_string(EPP::GetInt(key)) : EPP::GetString(key);
        const int64_t expected = DansManager::sonOdul == 1 ? btc : DansManager::sonOdul == 2 ? coupons : reputation;
        EXPECT_EQ(stored, std::to_string(expected)) << "stored at once: " << key;
        Wait(2.1); // the picture goes; the dance ended meanwhile
        EXPECT_FALSE(DansManager::odul);
        EXPECT_FALSE(Shown("_OdulBtc") || Shown("_OdulQr") || Shown("_OdulRp"));
    }
    // A third of 40 taps would be about 13, so asking for more than 3 leaves wide room for chance.
    EXPECT_GT(gifts, 3) << "about a third of the taps win";
}

// A gift stays two seconds and the dance may end meanwhile: its card never lies under the
// dance button coming back.
TEST_F(Disco, TheGiftCardsKeepClearOfTheDanceButton) {
    Open(1000);
    const ie::RectF button = Node("DansButton")->WorldRect();
    for (const char* gift : {"_OdulBtc", "_OdulQr", "_OdulRp"}) {
        ie::Node* card = engine->FindAny(gift);
        ASSERT_NE(card, nullptr) << gift;
        const ie::RectF r = card->WorldRect();
        // A card 100 high whose top is at 500 ends at 600 and swells by 6, so the button may begin
        // at 606 at the earliest.
        const float swell = r.h * 0.06f; // room for the card's pulse
        EXPECT_LE(r.y + r.h + swell, button.y) << gift << " under the dance button";
    }
}

TEST_F(Disco, TheMoneyLabelShortensLargeAmounts) {
    struct Case {
        double money;
        const char* text;
    } cases[] = {{12345678, "12.34 M"}, {0, "0"},           {999999, "999999"},       {1000000, "1000000"},
                 {1000001, "1.000 M"},  {1234.5, "1234.5"}, {-80, "-80"},             {1234567890, "1.23 B"},
                 {2.5e12, "2.50 T"},    {12345678.9, "12.34 M"}};
    for (const Case& c : cases) EXPECT_EQ(SoloFan::MoneyText(c.money), c.text) << c.money;
    EXPECT_NE(SoloFan::MoneyText(1e30), "") << "past the dot formatter the short scale takes over";

    Open(12345678);
    GameManager::Fan = 321;
    Frames(1);
    EXPECT_EQ(LabelText("SoloFan/_para"), "$12.34 M");
    EXPECT_EQ(LabelText("SoloFan/_fan"), "321");
}

// Strict comparisons let rectangles touch: one spanning 0 to 10 and another 10 to 20 do not
// overlap.
bool Overlap(const ie::RectF& a, const ie::RectF& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST_F(Disco, TheDancersKeepClearOfTheMoneyGunsAndTheBallOfTheTopBar) {
    Open(1000);
    Wait(1.5); // the guns are in the hands
    Tap("DansButton");
    Frames(1);
    for (ie::Node* gun : {manager->silah1, manager->silah2}) {
        ASSERT_NE(gun, nullptr);
        ASSERT_TRUE(gun->activeInHierarchy());
        for (const char* dancer : {"kiz1", "kiz2", "kiz1dans2", "kiz2dans2"})
            EXPECT_FALSE(Overlap(Node(dancer)->WorldRect(), gun->WorldRect())) << dancer << " over " << gun->name();
    }
    const ie::RectF ball = Node("MirrorBall")->WorldRect();
    for (const char* top : {"_bonustimer", "_RewardTopButon", "BackButton"})
        EXPECT_FALSE(Overlap(ball, Node(top)->WorldRect())) << top;
}

// "$1,000" on the bar and "$1000" on the scoreboard are the same amount.
double Amount(std::string shown) {
    // std::stod stops at the first character that is not part of a number, so a shortened "$12.34
    // M" would read as 12.34. Use this only with amounts small enough to be shown in full. A label
    // with no digits to show gives -1.
    std::erase_if(shown, [](char ch) { return ch == '$' || ch == ','; });
    return shown.empty() ? -1 : std::stod(shown);
}

TEST_F(Disco, TheBarAndTheScoreboardShowTheSameMoneyAfterEveryTap) {
    Open(1000);
    Frames(2);
    ASSERT_DOUBLE_EQ(Amount(LabelText("_Cash")), 1000);
    for (int tap = 1; tap <= 6; ++tap) {
        // The first tap starts the dance and hides DansButton, so later taps must go to the floor.
        Tap(tap == 1 ? "DansButton" : "DanceFloor");
        Frames(1);
        const double club = Amount(LabelText("SoloFan/_para"));
        EXPECT_DOUBLE_EQ(club, 1000 - 50.0 * tap) << "tap " << tap;
        EXPECT_DOUBLE_EQ(Amount(LabelText("_Cash")), club) << "tap " << tap;
    }
}

// Four taps at 50 take 200 from 1000. The 800 is checked after Restart, so it has to come from the
// save.
TEST_F(Disco, LeavingRightAfterATapKeepsTheMoneySpentAfterARestart) {
    Open(1000);
    for (int i = 0; i < 4; ++i) Tap("DanceFloor");
    ASSERT_TRUE(DansManager::dansediyor);
    Tap("BackButton"); // within half a second of the last tap
    Frames(2);
    EXPECT_EQ(engine->sceneName(), "Sahne");
    Restart();
    EXPECT_DOUBLE_EQ(GameManager::_Para, 800);
}

TEST_F(Disco, TheClubPlaysItsOwnMusicAndHandsTheOfficeSongBack) {
    struct Case {
        int musicOff;
        bool playing;
    } cases[] = {{0, true}, {1, false}};
    for (const Case& c : cases) {
        Fresh();
        // The preference is a mute switch: 0 plays, 1 is silent. It is set after Fresh and before
        // Open, so the scenes load with it. When muted, the path must still change to the right
        // song.
        EPP::SetInt("Music", c.musicOff);
        Open(1000);
        EXPECT_EQ(audio.CurrentPath(ie::AudioChannel::Music), "music/disco") << c.musicOff;
        EXPECT_EQ(audio.IsPlaying(ie::AudioChannel::Music), c.playing) << "the music switch holds: " << c.musicOff;
        const std::string office = "music/sahnemusic";
        Tap("BackButton");
        Frames(2);
        EXPECT_EQ(audio.CurrentPath(ie::AudioChannel::Music), office) << c.musicOff;
        EXPECT_EQ(audio.IsPlaying(ie::AudioChannel::Music), c.playing) << c.musicOff;
    }
}

TEST_F(Disco, TheIntroductionShowsTwoPagesOnce) {
    // Open is not used here, as it would mark the introduction as read.
    GameManager::_Para = 100;
    Load("Disco", 2);
    ASSERT_TRUE(Shown("DansGuide"));
    EXPECT_TRUE(Shown("_guide1"));
    EXPECT_FALSE(Shown("_guide2"));
    Tap("_guide1/OkButton");
    EXPECT_FALSE(Shown("_guide1"));
    Tap("_guide2/OkButton");
    EXPECT_FALSE(Shown("DansGuide"));
    EXPECT_EQ(EPP::GetInt("GuideTaken5"), 1);
    Load("Sahne");
    Load("Disco", 2);
    EXPECT_FALSE(Shown("DansGuide")) << "read once is enough";
}

TEST_F(Disco, TheCityMapsClubLeadsToTheClubAndItsExitBack) {
    // The way in is the map, but BackButton leads to Sahne and not back to where the player came
    // from.
    Load("Map", 2);
    Tap("ClubButton");
    Frames(1);
    EXPECT_EQ(engine->sceneName(), "Disco");
    Tap("BackButton");
    Frames(1);
    EXPECT_EQ(engine->sceneName(), "Sahne");
}

// Each text breaks one thing: a zero price, a missing number, a negative gift and a missing group.
// The message must name the file and the field, with nested fields written as a dotted path.
TEST_F(Disco, ABadContentFileNamesItsField) {
    struct Case {
        const char* json;
        const char* field;
    } cases[] = {{R"({"tapPrice": 0, "clockStepMs": 60, "gifts": {"btc": 1, "coupons": 3, "reputation": 7}})", "tapPrice"},
                 {R"({"tapPrice": 50, "gifts": {"btc": 1, "coupons": 3, "reputation": 7}})", "clockStepMs"},
                 {R"({"tapPrice": 50, "clockStepMs": 60, "gifts": {"btc": 1, "coupons": -3, "reputation": 7}})", "gifts.coupons"},
                 {R"({"tapPrice": 50, "clockStepMs": 60})", "gifts"}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(disco::LoadContentText(c.json, "disco.json", &error)) << c.json;
        EXPECT_NE(error.find("disco.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
    EXPECT_EQ(disco::Settings().tapPrice, 50) << "a refused file changes nothing";
}

} // namespace
