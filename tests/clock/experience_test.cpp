// Levels: thresholds, the one-level-per-3.2 s rule, the delayed BTC, the first-start set-up,
// the attack count, and the level locks on buttons.
#include <gtest/gtest.h>

#include <string>

#include "clock_fixture.h"
#include "core/ButtonAutoLevelDiff.h"
#include "core/Experience.h"
#include "core/GameManager.h"
#include "core/GunveSaat.h"
#include "core/infoManager.h"
#include "core/lvlCheker.h"
#include "kit/ui_kit.h"

using clock_test::ClockTest;
using clock_test::kFrame;
using EPP = EncryptedPlayerPrefs;

namespace {

// Drives the level rules through a running engine: a test loads the "Sahne" scene, writes
// GameManager's static _Exp or _Level directly, runs frames, then reads the statics and the stored
// keys back. The statics are the shared state, so SetUp puts them at level 1 before a test adds
// what it needs. The lock tests must fill in onOffice before LoadScene, because that hook builds
// their buttons into the scene. Waits are chosen around two times: 0.2 s until the BTC are paid
// and 3.2 s between level-ups.
class Levels : public ClockTest {
protected:
    // Level 1 with its threshold, as after the first-start set-up.
    void SetUp() override {
        // The base set-up goes first, so the four values below stand whatever it leaves in these
        // statics.
        ClockTest::SetUp();
        GameManager::_Level = 1;
        GameManager::_MaxExp = 550;
        GameManager::_Exp = 0;
        GameManager::_Crystal = 0;
    }
};

} // namespace

TEST_F(Levels, FirstStartSetsUpLevelOne) {
    GameManager::OyunailkGirismi = true;
    GameManager::_Exp = 5000; // whatever was there is not a level-up
    LoadScene("Sahne");
    engine->Frame(kFrame);
    EXPECT_FALSE(GameManager::OyunailkGirismi);
    EXPECT_EQ(EPP::GetInt("OyunailkGirismi"), 1);
    EXPECT_EQ(EPP::GetInt("Level"), 1);
    EXPECT_EQ(EPP::GetInt("MaxExp"), 550);
    EXPECT_EQ(GameManager::_Exp, 0);
    // The default of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(EPP::GetInt("Exp", -1), 0);
    // 4 s is longer than the 3.2 s between levels, so a level-up that was merely put off would
    // show here.
    Wait(4);
    EXPECT_EQ(GameManager::_Level, 1);
}

TEST_F(Levels, ThresholdIsPassedOnlyAboveIt) {
    LoadScene("Sahne");
    // Exactly the threshold: 550 is not above 550, so a full second passes without a level or BTC.
    GameManager::_Exp = 550;
    Wait(1);
    EXPECT_EQ(GameManager::_Level, 1);
    EXPECT_EQ(GameManager::_Crystal, 0);

    GameManager::_Exp = 551;
    engine->Frame(kFrame);
    EXPECT_EQ(GameManager::_Level, 2);
    EXPECT_EQ(GameManager::_MaxExp, 1100);
    // Experience restarts at 0; the 1 point above the threshold (551 - 550) is not carried over.
    EXPECT_EQ(GameManager::_Exp, 0);
    EXPECT_EQ(EPP::GetInt("Level"), 2);
    EXPECT_EQ(EPP::GetInt("MaxExp"), 1100);
    EXPECT_EQ(EPP::GetInt("Exp", -1), 0);
    EXPECT_EQ(infoManager::infoNum, 9);
    EXPECT_EQ(GunveSaat::hackday, 1);
    EXPECT_EQ(EPP::GetInt("HackDay"), 1);

    // 0.17 s after the level-up frame is still short of the 0.2 s delay; the next 0.05 s brings
    // the total to 0.22 s, just past it.
    Wait(0.17);
    EXPECT_EQ(GameManager::_Crystal, 0) << "the BTC come 0.2 s later";
    Wait(0.05);
    EXPECT_EQ(GameManager::_Crystal, 10);
    EXPECT_EQ(EPP::GetInt("CRYSTAL"), 10);
    Wait(5);
    EXPECT_EQ(GameManager::_Crystal, 10) << "paid once";
}

TEST_F(Levels, ABigPayoutGivesOneLevelAndDropsTheRest) {
    LoadScene("Sahne");
    // 2000 is far enough to tell dropping from carrying over: 2000 - 550 leaves 1450, which is
    // also above the next threshold of 1100 and would give level 3 within the 5 s.
    GameManager::_Exp = 2000;
    Wait(5);
    EXPECT_EQ(GameManager::_Level, 2);
    EXPECT_EQ(GameManager::_Exp, 0);
    EXPECT_EQ(GameManager::_Crystal, 10);
}

TEST_F(Levels, ASecondThresholdWithinThreeSecondsWaitsForTheCoolDown) {
    LoadScene("Sahne");
    GameManager::_Exp = 551;
    engine->Frame(kFrame);
    // The engine's own clock at the first level-up; the gap to the second is measured from here.
    const double first = engine->timeExact();
    ASSERT_EQ(GameManager::_Level, 2);
    Wait(1);
    // One above level 2's threshold of 1100, set about 1 s into the cool-down. The loop below
    // gives up 10 s after the first level-up, so a second one that does not come fails the test
    // instead of hanging it.
    GameManager::_Exp = 1101;
    while (GameManager::_Level == 2 && engine->timeExact() < first + 10) engine->Frame(kFrame);
    const double gap = engine->timeExact() - first;
    EXPECT_EQ(GameManager::_Level, 3);
    // The lower bound allows 1 ms for rounding, the upper one 0.05 s because a level-up can only
    // fall on a frame.
    EXPECT_GT(gap, 3.2 - 1e-3);
    EXPECT_LT(gap, 3.2 + 0.05);
    // The second payment has its own 0.2 s delay, so 0.3 s is enough for 10 + 10 = 20.
    Wait(0.3);
    EXPECT_EQ(GameManager::_Crystal, 20);
}

TEST_F(Levels, TheTenthLevelUpArmsTheAttack) {
    GameManager::Securityyuzdesi = 0; // every check gets through
    LoadScene("Sahne");
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(GameManager::Hacked);
        // The threshold is read anew each round because it grows with the level; 3.3 s then
        // outlasts both the cool-down and the delayed payment.
        GameManager::_Exp = GameManager::_MaxExp + 1;
        Wait(3.3);
        EXPECT_EQ(GameManager::_Level, 1 + i);
        // The tenth round is left out: there the count goes back to 0 instead of reaching 10, as
        // checked after the loop.
        if (i < 10) {
            EXPECT_EQ(GunveSaat::hackday, i);
        }
    }
    EXPECT_TRUE(GameManager::Hacked);
    EXPECT_EQ(GunveSaat::hackday, 0);
    EXPECT_EQ(EPP::GetInt("HackDay"), 0);
    EXPECT_EQ(GameManager::_Crystal, 100);
}

TEST_F(Levels, BtcOwedWhenTheControllerGoesEarlyIsStillPaid) {
    LoadScene("Sahne");
    GameManager::_Exp = 551;
    engine->Frame(kFrame);
    ASSERT_EQ(GameManager::_Level, 2);
    engine.reset(); // the session ends within the 0.2 s
    // The static outlives the engine, so the payment made during its destruction can be read at
    // once; the stored key is then read under a new engine.
    EXPECT_EQ(GameManager::_Crystal, 10);
    NewEngine();
    EXPECT_EQ(EPP::GetInt("CRYSTAL"), 10);
}

TEST_F(Levels, ALevelLockOpensInTheFrameTheLevelIsReached) {
    lvlCheker* early = nullptr;
    lvlCheker* late = nullptr;
    // The hook captures by reference and runs during LoadScene, so early and late stay null until
    // then.
    onOffice = [&](ie::Node& root) {
        ie::Node* b5 = ui::Group(root, "Level5Button", 0, 0, 100, 100);
        b5->SetWidget<ie::Button>();
        ie::Node* badge5 = ui::Group(*b5, "Lock", 0, 0, 40, 40);
        early = AddLevelLock(*b5, 5, badge5);
        ie::Node* b30 = ui::Group(root, "Level30Button", 200, 0, 100, 100);
        b30->SetWidget<ie::Button>();
        ie::Node* badge30 = ui::Group(*b30, "Lock", 0, 0, 40, 40);
        late = AddLevelLock(*b30, 30, badge30);
    };
    GameManager::_Level = 4;
    LoadScene("Sahne");
    auto* b5 = engine->FindAny("Level5Button")->As<ie::Button>();
    auto* b30 = engine->FindAny("Level30Button")->As<ie::Button>();
    ie::Node* lock30 = engine->FindPath("Level30Button/Lock");
    EXPECT_FALSE(b5->interactable);
    EXPECT_FALSE(b30->interactable);
    EXPECT_TRUE(lock30->activeSelf());

    GameManager::_Level = 5;
    engine->Frame(kFrame);
    EXPECT_TRUE(b5->interactable);
    EXPECT_FALSE(engine->FindPath("Level5Button/Lock")->activeSelf());
    EXPECT_TRUE(lvlCheker::checker);

    // lvlCheker::checker is already true from the first button, so this lock has to go by its own
    // level: shut at 29, open at 30.
    GameManager::_Level = 29;
    engine->Frame(kFrame);
    EXPECT_FALSE(b30->interactable);
    EXPECT_FALSE(late->unlocked());
    GameManager::_Level = 30;
    engine->Frame(kFrame);
    EXPECT_TRUE(b30->interactable) << "another button opening earlier must not keep this one shut";
    EXPECT_FALSE(lock30->activeSelf());
    EXPECT_TRUE(early->unlocked());
}

TEST_F(Levels, ALockMadeAtOrAboveItsLevelStartsOpen) {
    onOffice = [](ie::Node& root) {
        ie::Node* b = ui::Group(root, "Open", 0, 0, 100, 100);
        b->SetWidget<ie::Button>();
        AddLevelLock(*b, 30, ui::Group(*b, "Lock", 0, 0, 10, 10));
    };
    // The level is set before the scene is built, and the test runs no frame of its own before it
    // looks.
    GameManager::_Level = 30;
    LoadScene("Sahne");
    EXPECT_TRUE(engine->FindAny("Open")->As<ie::Button>()->interactable);
    EXPECT_FALSE(engine->FindPath("Open/Lock")->activeSelf());
}

TEST_F(Levels, TheAutoClickerButtonShowsFromLevelTwo) {
    onOffice = [](ie::Node& root) {
        ie::Node* host = ui::Group(root, "Host", 0, 0, 10, 10);
        ie::Node* button = ui::Group(root, "ButtonAuto", 0, 0, 10, 10);
        // The button starts hidden, so the behaviour that shows it is given a separate host node
        // that stays active.
        button->SetActive(false);
        AddShowFromLevel2(*host, *button);
    };
    LoadScene("Sahne");
    Frames(3);
    EXPECT_FALSE(engine->FindAny("ButtonAuto")->activeSelf());
    GameManager::_Level = 2;
    engine->Frame(kFrame);
    EXPECT_TRUE(engine->FindAny("ButtonAuto")->activeSelf());
}
