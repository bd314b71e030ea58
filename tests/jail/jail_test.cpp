// The jail scene: the sentence and its days label, taps, the contract, signing and refusing,
// the removal of the kept objects, no escape across restarts, and the give-up path.
#include <gtest/gtest.h>

#include <string>

#include "base/Player.h"
#include "core/GameManager.h"
#include "training/player_fixture.h"
#include "underworld/JailClicker.h"

using player_test::EPP;
using player_test::PlayerTest;

namespace {

class Jail : public PlayerTest {
protected:
    // Into the jail as an arrest leaves the player: the key set, the level stored.
    void EnterJail(int level, int charspeed = 0) {
        EPP::SetInt("Level", level);
        EPP::SetInt("inJail", 1);
        GameManager::_Level = level;
        Player::charspeed = charspeed;
        Load("Hapishane", 1);
        ASSERT_EQ(engine->sceneName(), "Hapishane");
        start = engine->timeExact();
        ASSERT_NE(J(), nullptr);
    }
    JailClicker* J() { return JailClicker::current; }
    float Bar() { return J()->JailSlider->value(); }
    void Click() {
        Tap("JailTapArea");
    }
    // Runs until `seconds` after the jail's first frame.
    void RunUntilTerm(double seconds) {
        while (engine->timeExact() - start + 1e-9 < seconds) engine->Frame(game_test::kFrame);
    }
    void ServeTerm() {
        RunUntilTerm(engine->timeExact() - start + J()->Sentence() + 1.0);
    }

    double start = 0;
};

TEST_F(Jail, ALevelTenSentenceLasts500SecondsWithoutTaps) {
    EnterJail(10);
    EXPECT_EQ(J()->Sentence(), 500);
    EXPECT_EQ(LabelText("Days"), "500");
    EXPECT_FALSE(JailClicker::contractShown);
    EXPECT_FALSE(engine->FindAny("Contract")->activeSelf());
    EXPECT_FALSE(engine->FindAny("ContractBack")->activeSelf());

    RunUntilTerm(250.5);
    EXPECT_EQ(LabelText("Days"), "250") << "one day per second";
    RunUntilTerm(499.5);
    EXPECT_EQ(JailClicker::shownDays, 1);
    EXPECT_LT(Bar(), 500.0f);
    RunUntilTerm(500.1);
    EXPECT_EQ(JailClicker::shownDays, 0);
    EXPECT_FLOAT_EQ(Bar(), 500.0f);
    // The offer waits for the next tap.
    RunUntilTerm(510);
    EXPECT_FALSE(JailClicker::contractShown);
    Click();
    EXPECT_TRUE(JailClicker::contractShown);
    EXPECT_TRUE(engine->FindAny("ContractBack")->activeSelf());
    EXPECT_TRUE(J()->checkfirst);
    EXPECT_TRUE(J()->mesgul);
    EXPECT_EQ(engine->sceneName(), "Hapishane") << "the first full bar does not release";
    // The bar is frozen while the contract shows.
    Wait(20);
    EXPECT_FLOAT_EQ(Bar(), 0.0f);
    EXPECT_EQ(LabelText("Days"), "500");
}

TEST_F(Jail, EachTapTakesCharacterSpeedPlusTwentyDaysAndTheLabelNeverGoesNegative) {
    EnterJail(1, 5); // 50 days
    Click();
    Frames(1);
    EXPECT_EQ(J()->jailpuan, 25);
    EXPECT_EQ(JailClicker::shownDays, 25);
    EXPECT_EQ(engine->FindAny("JailClicker")->childCount(), 1u) << "one effect per tap";
    Click();
    Click(); // 75 points against 50 days
    EXPECT_EQ(LabelText("Days"), "0");
    Frames(5);
    EXPECT_EQ(LabelText("Days"), "0");
    EXPECT_FLOAT_EQ(Bar(), 50.0f);
    Wait(1);
    EXPECT_EQ(engine->FindAny("JailClicker")->childCount(), 0u) << "the effects go by themselves";
    Click();
    EXPECT_TRUE(JailClicker::contractShown);
}

TEST_F(Jail, SigningFreesThePlayerWithARecordOfThree) {
    GameManager::isAlindimi = GameManager::EmailAlindimi = true; // the hacker job of the arrest
    EPP::SetInt("isAlindimi", 1);
    EPP::SetInt("EmailAlindimi", 1);
    EPP::SetInt("HackStat", 6);
    GameManager::HackStat = 6;
    EnterJail(1, 100);
    Click(); // 120 points fill the 50-day bar within a few frames
    Frames(5);
    Click();
    ASSERT_TRUE(JailClicker::contractShown);
    GameManager::oyunbasi = true;
    Tap("ContractSign");
    EXPECT_EQ(engine->sceneName(), "Sahne");
    EXPECT_EQ(EPP::GetInt("inJail"), 0);
    EXPECT_FALSE(GameManager::injail);
    EXPECT_EQ(GameManager::HackStat, 3);
    EXPECT_EQ(EPP::GetInt("HackStat"), 3);
    EXPECT_FALSE(GameManager::isAlindimi);
    EXPECT_FALSE(GameManager::EmailAlindimi);
    EXPECT_EQ(EPP::GetInt("isAlindimi"), 0);
    EXPECT_EQ(EPP::GetInt("EmailAlindimi"), 0);
    EXPECT_FALSE(GameManager::oyunbasi);
}

TEST_F(Jail, RefusingServesASecondTermAndLeavesAClean) {
    EPP::SetInt("HackStat", 6);
    GameManager::HackStat = 6;
    EnterJail(10);
    ServeTerm();
    Click();
    ASSERT_TRUE(JailClicker::contractShown);
    Tap("ContractRefuse");
    EXPECT_FALSE(JailClicker::contractShown);
    EXPECT_FALSE(engine->FindAny("Contract")->activeSelf());
    EXPECT_EQ(EPP::GetInt("inJail"), 1);
    EXPECT_TRUE(GameManager::injail);
    EXPECT_EQ(J()->jailpuan, 0);
    EXPECT_FALSE(J()->mesgul);
    EXPECT_TRUE(engine->FindAny("SecondTerm")->activeSelf());

    // The second term runs from the start and frees the player on the tap after it.
    const double second = engine->timeExact();
    while (engine->timeExact() - second < 499.0) engine->Frame(game_test::kFrame);
    EXPECT_GT(JailClicker::shownDays, 0);
    Frames(90);
    EXPECT_EQ(JailClicker::shownDays, 0);
    EXPECT_EQ(engine->sceneName(), "Hapishane");
    Click();
    EXPECT_EQ(engine->sceneName(), "Sahne");
    EXPECT_EQ(EPP::GetInt("inJail"), 0);
    EXPECT_FALSE(GameManager::injail);
    EXPECT_EQ(GameManager::HackStat, 0);
    EXPECT_EQ(EPP::GetInt("HackStat"), 0);
}

TEST_F(Jail, TheTopBarGoesAfterATenthOfASecondAndTheSoundManagerAfterTwo) {
    // Stand-ins for the kept objects of the other scenes.
    for (const char* name : {"TopCanvasStatic", "SoundManager"})
        engine->DontDestroyOnLoad(engine->persistentRoot().CreateChild(name));
    EnterJail(1);
    EXPECT_NE(engine->FindAny("TopCanvasStatic"), nullptr);
    RunUntilTerm(0.13);
    EXPECT_EQ(engine->FindAny("TopCanvasStatic"), nullptr);
    EXPECT_NE(engine->FindAny("SoundManager"), nullptr);
    RunUntilTerm(0.23);
    EXPECT_EQ(engine->FindAny("SoundManager"), nullptr);
}

TEST_F(Jail, TheStartSetsTheJailPoseAndAsksTheOfficeForItsMusicAgain) {
    GameManager::oyunbasi = true;
    EnterJail(3);
    EXPECT_FALSE(GameManager::oyunbasi);
    ASSERT_NE(J()->_anim, nullptr);
    EXPECT_TRUE(J()->_anim->GetBool("Hapishane"));
    EXPECT_EQ(LabelText("Days"), "150");
}

TEST_F(Jail, ThereIsNoEscapeAcrossRestarts) {
    EPP::SetInt("Level", 4);
    EPP::SetInt("inJail", 1);
    EPP::SetInt("isimyazildimi", 1);
    EPP::SetInt("OyunailkGirismi", 1);
    Restart();
    Frames(2); // the office sees the key and sends the player back
    EXPECT_EQ(engine->sceneName(), "Hapishane");
    EXPECT_TRUE(GameManager::injail);
    EXPECT_EQ(J()->Sentence(), 200);

    // Leaving during the second term: the next run starts a first term with a new offer.
    Player::charspeed = 500;
    Click();
    Frames(30);
    Click();
    Tap("ContractRefuse");
    Restart();
    Frames(2);
    ASSERT_EQ(engine->sceneName(), "Hapishane");
    EXPECT_FALSE(J()->checkfirst);
    Player::charspeed = 500;
    Click();
    Frames(30);
    Click();
    EXPECT_TRUE(JailClicker::contractShown);
    EXPECT_EQ(engine->sceneName(), "Hapishane");
}

TEST_F(Jail, GivingUpLeadsToTheGameOverScreenAndBackOutIsPossible) {
    EnterJail(2);
    Tap("JailGiveUp");
    EXPECT_TRUE(engine->FindAny("GiveUpPanel")->activeSelf());
    Tap("GiveUpBack");
    EXPECT_FALSE(engine->FindAny("GiveUpPanel")->activeSelf());
    EXPECT_EQ(engine->sceneName(), "Hapishane");
    Tap("JailGiveUp");
    Tap("GiveUpConfirm");
    EXPECT_EQ(engine->sceneName(), "GameOver");
}

} // namespace
