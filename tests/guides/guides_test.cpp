// The guides on the real office: a newcomer's tutorial bubble by bubble, the nine-step panel,
// the tap hint of the first work and the balloon panel.
#include <string>

#include "base/CouponShopUi.h"
#include "base/GuideCreator.h"
#include "base/activity.h"
#include "base/stored_keys.h"
#include "support/game_test.h"
#include "ui/guides.h"

namespace {

// Most tests here play a newcomer's office: BeforeEngine leaves the tutorial open, OpenOffice
// loads the scene, and DoMailJob works the first mail job to its end, which moves
// GuideCreator::GuideNum from 0 to 1. From there a tap on the shown OK button moves one step on,
// until the end is stored in keys::GuideTaken4. NineStepPanel puts a different guide into a scene
// of its own; it shares that stored key but counts its steps in GuidesScript::bulunannokta.
class Guides : public game_test::GameFixture {
protected:
    // A newcomer who has just entered a name: the tutorial is not done.
    void BeforeEngine() override {
        SeedReturningPlayer();
        // Cleared after the seeding, so that nothing the seeding writes can mark the tutorial as
        // done.
        GuideCreator::GuideBitti = 0;
    }

    void OpenOffice() {
        // Tests set their statics and keys before they call OpenOffice, since the commit and the
        // load follow at once.
        Commit();
        LoadScene("Sahne", 3);
    }

    int ShownBarButtons() {
        int shown = 0;
        // Counted by CanTap, so a button that is there but cannot be tapped does not count: 1 is
        // the newcomer's bar, 9 the full one.
        for (int i = 0; i < 9; ++i) shown += CanTap("BottomButtons/" + std::to_string(i)) ? 1 : 0;
        return shown;
    }

    // A small job from a mail, worked off by tapping the office.
    void DoMailJob() {
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on and
        // fails at its own check of GuideNum.
        ASSERT_TRUE(activity::StartMailJob({120, 3, "Logo", 1}));
        Frames(2);
        // The limit of 200 taps keeps a job that never ends from hanging the run; the assertion
        // below reports it instead.
        for (int i = 0; i < 200 && GameManager::isAlindimi; ++i) Tap("Office/WorkArea");
        ASSERT_FALSE(GameManager::isAlindimi) << "the job did not end";
        Frames(2);
    }

    // The OK button of the bubble shown now.
    ie::Node* ShownOk() { return engine->Find("OkButton"); }
};

TEST_F(Guides, ANewcomerSeesOnlyTheMailButtonUntilTheFirstMailJobIsDone) {
    OpenOffice();
    EXPECT_TRUE(CanTap("BottomButtons/0"));
    EXPECT_EQ(ShownBarButtons(), 1);
    EXPECT_TRUE(Shown("GuideMail"));
    EXPECT_EQ(ShownOk(), nullptr) << "the mail step has no OK button: only a finished job moves on";

    ASSERT_TRUE(activity::StartMailJob({120, 3, "Logo", 1}));
    Frames(2);
    EXPECT_EQ(ShownBarButtons(), 1) << "taking the job is not enough";
    EXPECT_EQ(GuideCreator::GuideNum, 0);
    for (int i = 0; i < 200 && GameManager::isAlindimi; ++i) Tap("Office/WorkArea");
    Frames(2);
    EXPECT_EQ(ShownBarButtons(), 9);
    EXPECT_EQ(GuideCreator::GuideNum, 1);
    EXPECT_FALSE(Shown("GuideMail"));
    EXPECT_TRUE(Shown("Guide1")) << "the first bubble comes with the buttons";
}

TEST_F(Guides, TheThirteenthBubbleEndsTheTutorialForGood) {
    OpenOffice();
    DoMailJob();
    // Twelve bubbles with an OK button follow the mail step: seven at the bar, five at the top.
    for (int step = 1; step < GuideCreator::kLastStep; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        ASSERT_EQ(GuideCreator::GuideNum, step);
        EXPECT_TRUE(Shown("Guide" + std::to_string(step)));
        // Checked before each tap, so the tutorial may not count as done, in memory or in the
        // store, until the last OK.
        EXPECT_EQ(GuideCreator::GuideBitti, 0);
        EXPECT_EQ(keys::GuideTaken4.Get(), 0);
        // The tap at step 12 is the last one: it takes GuideNum to 13 and ends the tutorial.
        ASSERT_TRUE(Tap(ShownOk()));
        Frames(1);
    }
    EXPECT_EQ(GuideCreator::GuideNum, 13);
    EXPECT_EQ(GuideCreator::GuideBitti, 1);
    EXPECT_EQ(keys::GuideTaken4.Get(), 1);
    EXPECT_EQ(ShownOk(), nullptr);

    // The next start shows no guide at all, and every button.
    Commit();
    NewRun();
    Boot();
    Frames(3);
    EXPECT_EQ(GuideCreator::GuideBitti, 1);
    // Null, not just hidden: once the tutorial is done the office is built without the guide's
    // nodes.
    EXPECT_EQ(Node("GuidesBottomMid"), nullptr);
    EXPECT_EQ(ShownBarButtons(), 9);
}

TEST_F(Guides, ARestartHalfwayStartsTheTutorialAgainFromTheMailStep) {
    OpenOffice();
    DoMailJob();
    // Five taps lead from step 1 to step 6, short of the end, so the tutorial is not yet stored as
    // taken.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Tap(ShownOk()));
    ASSERT_EQ(GuideCreator::GuideNum, 6);
    keys::isimyazildimi.Set(1);
    keys::PlayerName.Set("Alice");
    Commit();
    NewRun();
    Boot();
    Frames(3);
    // The step reached is not kept across a restart. An unfinished tutorial begins again at 0 with
    // one button, although a mail job was already done.
    EXPECT_EQ(GuideCreator::GuideNum, 0);
    EXPECT_TRUE(Shown("GuideMail"));
    EXPECT_EQ(ShownBarButtons(), 1);
}

class NineStepPanel : public game_test::GameFixture {
protected:
    void RegisterScenes(ie::Engine& e) override {
        GameFixture::RegisterScenes(e);
        e.RegisterScene("GuideHost", [](ie::Node& root) { ui::BuildNineStepGuide(root); });
    }
};

TEST_F(NineStepPanel, ShownOnlyBeforeAGuideWasTakenAndBelowLevelFifty) {
    // Both conditions must hold: 49 is the last level that shows the panel and 50 the first that
    // does not, while the last case shows that a taken guide hides it even at level 1.
    struct Case {
        int level, taken;
        bool shown;
    } cases[] = {{1, 0, true}, {49, 0, true}, {50, 0, false}, {120, 0, false}, {1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", guide taken " + std::to_string(c.taken));
        // Starts each case afresh, so the level and key of the case before cannot decide this one.
        Fresh();
        GameManager::_Level = c.level;
        keys::GuideTaken4.Set(c.taken);
        Commit();
        LoadScene("GuideHost", 2);
        EXPECT_EQ(Shown("GuidesScript"), c.shown);
        EXPECT_EQ(Shown("Guide1"), c.shown);
    }
}

TEST_F(NineStepPanel, NextWalksTheNineStepsAndFinishTakesTheGuide) {
    LoadScene("GuideHost", 2);
    for (int step = 1; step <= 9; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        EXPECT_EQ(GuidesScript::bulunannokta, step);
        // Looks at all nine step objects, so a step that leaves the one before it showing fails as
        // well.
        for (int other = 1; other <= 9; ++other)
            EXPECT_EQ(Shown("Guide" + std::to_string(other)), other == step) << "step object " << other;
        // Step 9 has no next one. Its FinishButton is tapped after the loop, when the ninth step
        // has been checked like the others.
        if (step < 9) {
            ASSERT_TRUE(Tap("GuidesScript/Card/Steps/Guide" + std::to_string(step) + "/NextButton"));
        }
        Frames(1);
    }
    ASSERT_TRUE(Tap("GuidesScript/Card/Steps/Guide9/FinishButton"));
    EXPECT_FALSE(Shown("GuidesScript"));
    EXPECT_EQ(keys::GuideTaken4.Get(), 1);
}

// Inherits the newcomer's set-up and helpers unchanged; only the suite name differs.
class TapGuide : public Guides {};

TEST_F(TapGuide, TheTapHintOfTheFirstWorkGoesForGoodOnceItGaveExperience) {
    OpenOffice();
    ASSERT_TRUE(activity::StartMailJob({120, 400, "Logo", 1}));
    Frames(30);
    EXPECT_TRUE(Shown("TapHint")) << "the first work shows how to work";
    EXPECT_EQ(keys::TapGuideM2.Get(), 0);
    // Experience is set by hand instead of being earned by taps, so the hint's going is tied to
    // this value alone.
    GameManager::_Exp = 2;
    Frames(30);
    EXPECT_EQ(keys::TapGuideM2.Get(), 1);
    EXPECT_EQ(Node("TapHint"), nullptr);
    // Taps keep working without it; later runs never build it into view.
    Tap("Office/WorkArea");
    Commit();
    NewRun();
    GameManager::isim_Girilmismi = 1;
    OpenOffice();
    Frames(30);
    EXPECT_EQ(Node("TapHint"), nullptr);
}

TEST_F(Guides, TheBalloonPanelShowsTheCouponsATripWouldGive) {
    // Overrides the open tutorial of the fixture, so that no bubble or missing button gets in the
    // way of the balloon panel.
    GuideCreator::GuideBitti = 1;
    CouponShopUi::alinacakCoupon = 345;
    OpenOffice();
    ie::Node* panel = Node("BalloonGuide");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    panel->SetActive(true);
    Frames(1);
    EXPECT_EQ(LabelText("BalloonGuide/PreviewChip/Text"), "Pending Coupons: 345");
    EXPECT_EQ(LabelText("BalloonGuide/Title"), "Are you ready to discover new countries with hot air balloon?");
    ASSERT_TRUE(Tap("BalloonGuide/GoButton"));
    Frames(2);
    EXPECT_EQ(engine->sceneName(), "MapBaloon");
}

} // namespace
