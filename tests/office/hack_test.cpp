// Hacker attacks in the real office: the bar's start, fall and rise, winning and losing,
// the hack panel's views and music, and the glitch over the office.
#include <gtest/gtest.h>

#include "base/game_state.h"
#include "core/GameManager.h"
#include "core/ShortScaleString.h"
#include "core/infoManager.h"
#include "office_fixture.h"
#include "underworld/HackEffects.h"
#include "underworld/hackUi.h"

using office_test::EPP;
using office_test::OfficeTest;

namespace {

class HackAttack : public OfficeTest {
protected:
    void StartAttack(int level) {
        GameManager::_Level = level;
        OpenOffice();
        GameManager::Hacked = true;
        Frames(2);
    }
    float Bar() { return gm->HackSlider->value(); }
    hackUi* Panel() { return Node("HackPage")->GetBehaviour<hackUi>(); }
    // A tap on the hack panel, where the player taps during the fight.
    void HackTap() { Tap(Node("HackTapArea")); }
    std::string Music() { return audio.CurrentPath(ie::AudioChannel::Music); }
};

TEST_F(HackAttack, BarWaitsAtNinetyUntilTheFirstTap) {
    StartAttack(10);
    EXPECT_TRUE(Shown("HackPage"));
    EXPECT_FLOAT_EQ(Bar(), 90.0f);
    Frames(300); // 5 s without a tap
    EXPECT_FLOAT_EQ(Bar(), 90.0f);
    EXPECT_EQ(gm->artici, 90);
    EXPECT_FALSE(GameManager::checkvalue);
    HackTap();
    EXPECT_TRUE(GameManager::checkvalue);
    EXPECT_EQ(gm->artici, 89);
    EXPECT_EQ(EPP::GetInt("ArticiSave"), 89);
    HackTap();
    HackTap();
    EXPECT_EQ(gm->artici, 87) << "one a tap";
}

TEST_F(HackAttack, BarRisesEverySixTenthsBySteps) {
    struct Case {
        int level;
        int step;
    };
    for (const Case c : {Case{10, 2}, Case{14, 2}, Case{15, 4}, Case{20, 4}}) {
        SCOPED_TRACE(c.level);
        Fresh();
        StartAttack(c.level);
        HackTap(); // 89, the timer starts
        const int start = gm->artici;
        // Five rises in a little over 3 s.
        Frames(3 * 60 + 10);
        EXPECT_EQ(gm->artici, start + 5 * c.step);
        EXPECT_EQ(GameManager::HackRise(c.level), c.step);
    }
}

TEST_F(HackAttack, TappingItBelowOneWinsWithoutLoss) {
    StartAttack(10);
    GameManager::_Para = 5000;
    HackTap();
    // Fast taps: 90 of them in 1.5 s beat the rise of 2 every 0.6 s.
    for (int i = 0; i < 200 && GameManager::Hacked; ++i) HackTap();
    EXPECT_FALSE(GameManager::Hacked);
    EXPECT_FALSE(GameManager::checkvalue);
    EXPECT_FALSE(GameManager::paracalindi);
    EXPECT_DOUBLE_EQ(GameManager::_Para, 5000.0);
    EXPECT_EQ(infoManager::infoNum, 10);
    EXPECT_EQ(gm->artici, 0);
    EXPECT_EQ(EPP::GetInt("ArticiSave", -1), 0);
    EXPECT_EQ(EPP::GetInt("Hacked", -1), 0);
    EXPECT_FLOAT_EQ(Bar(), 0.0f);
    Frames(2);
    EXPECT_TRUE(Shown("win"));
    EXPECT_FALSE(Shown("lose"));
    EXPECT_FALSE(Shown("top"));
    EXPECT_EQ(Music(), "music/sahnemusic");
    // The win sound plays once, however long the view stays.
    const int effects = audio.PlayCount(ie::AudioChannel::Effects);
    Frames(60);
    EXPECT_EQ(audio.PlayCount(ie::AudioChannel::Effects), effects);
    // Closing the view hides the panel; later taps do nothing.
    std::string why;
    ASSERT_TRUE(engine->Tap(Node("win")->FindChild("Close"), &why)) << why;
    Frames(1);
    EXPECT_FALSE(Shown("HackPage"));
}

TEST_F(HackAttack, ReachingTwoHundredHalvesTheMoneyAtTheNextTap) {
    EPP::SetInt("GameTheme", 2);
    StartAttack(10);
    GameManager::_Para = 1000000;
    HackTap();
    // 89 to 200 at 2 every 0.6 s: 56 rises, about 34 s.
    Frames(35 * 60);
    EXPECT_GE(Bar(), 200.0f);
    EXPECT_TRUE(GameManager::Hacked) << "undecided until a tap";
    EXPECT_DOUBLE_EQ(GameManager::_Para, 1000000.0);
    HackTap();
    EXPECT_FALSE(GameManager::Hacked);
    EXPECT_TRUE(GameManager::paracalindi);
    EXPECT_DOUBLE_EQ(GameManager::_Para, 500000.0);
    EXPECT_DOUBLE_EQ(ReadMoney("YeniPara"), 500000.0);
    EXPECT_EQ(infoManager::infoNum, 16);
    EXPECT_FLOAT_EQ(Bar(), 0.0f);
    Frames(2);
    EXPECT_TRUE(Shown("lose"));
    EXPECT_FALSE(Shown("win"));
    EXPECT_EQ(Panel()->kaybedilenpara->text, "-$" + ShortScaleString::parseDouble(500000.0, 3, 1000000));
    EXPECT_EQ(Music(), "music/christmas") << "the theme's song again";
    EXPECT_FLOAT_EQ(audio.Volume(ie::AudioChannel::Music), 0.2f);
}

TEST_F(HackAttack, NoMoneyNothingTaken) {
    StartAttack(10);
    GameManager::_Para = -50;
    HackTap();
    Frames(35 * 60);
    HackTap();
    EXPECT_TRUE(GameManager::paracalindi);
    EXPECT_DOUBLE_EQ(GameManager::_Para, -50.0);
}

TEST_F(HackAttack, PanelViewsAndMusicThroughTheFight) {
    StartAttack(10);
    hackUi* ui = Panel();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(Shown("baslangicpaketi"));
    EXPECT_TRUE(Shown("ekranadokun"));
    EXPECT_FALSE(Shown("hacklangs"));
    EXPECT_EQ(Music(), "music/alarm");
    EXPECT_FLOAT_EQ(audio.Volume(ie::AudioChannel::Music), 0.8f);
    EXPECT_FALSE(ui->_clickforfight->text.empty());
    // Without a tap the fight view comes after 9 s.
    Frames(3 * 60);
    EXPECT_TRUE(Shown("baslangicpaketi"));
    Frames(7 * 60);
    EXPECT_TRUE(Shown("hacklangs"));
    EXPECT_FALSE(Shown("baslangicpaketi"));
    EXPECT_EQ(Music(), "music/hacksound");
}

TEST_F(HackAttack, FirstTapSwitchesToTheFightAfterTwoSeconds) {
    StartAttack(10);
    HackTap();
    EXPECT_EQ(Music(), "music/hacksound") << "the hack music starts with the fight";
    Frames(130);
    EXPECT_TRUE(Shown("hacklangs"));
    EXPECT_FALSE(Shown("baslangicpaketi"));
}

TEST_F(HackAttack, GlitchRunsOverTheOfficeOnlyDuringTheAttack) {
    OpenOffice();
    ie::Node* analog = Node("HackGlitch")->FindChild("Analog");
    ie::Node* digital = Node("HackGlitch")->FindChild("Digital");
    ie::Node* office = Node("Office");
    const ie::Vec2 rest = office->pos;
    EXPECT_FALSE(analog->activeSelf());
    GameManager::Hacked = true;
    Frames(3);
    EXPECT_TRUE(analog->activeSelf());
    EXPECT_TRUE(digital->activeSelf());
    bool moved = false;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        moved = moved || office->pos.x != rest.x || office->pos.y != rest.y;
    }
    EXPECT_TRUE(moved) << "the office shakes";
    for (int i = 0; i < 200 && GameManager::Hacked; ++i) HackTap();
    Frames(2);
    EXPECT_FALSE(analog->activeSelf());
    EXPECT_FALSE(digital->activeSelf());
    EXPECT_FLOAT_EQ(office->pos.x, rest.x);
    EXPECT_FLOAT_EQ(office->pos.y, rest.y);
}

TEST_F(HackAttack, FirstTapDropsAStaleActivityAndAJobPausesTheFight) {
    // Flags left over with no activity running are cleared by the first tap.
    EPP::SetInt("EmailAlindimi", 1);
    GameManager::EmailAlindimi = true;
    StartAttack(10);
    HackTap();
    EXPECT_FALSE(GameManager::EmailAlindimi);
    EXPECT_EQ(EPP::GetInt("EmailAlindimi", -1), 0);
    // A job taken during the fight: the bar stands still and taps work on the job.
    const int at = gm->artici;
    SeedMailJob(1000, 100, 2);
    Frames(120);
    EXPECT_EQ(gm->artici, at);
    EXPECT_TRUE(GameManager::Hacked);
}

} // namespace
