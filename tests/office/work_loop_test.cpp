// The office work loop through the real scene: taps on the work area fill the bar of a mail
// job, a course or an app, the tap heat and its fire, the clicker machine, cancelling, the
// restored bar, spam money and the daily fan decay.
#include <gtest/gtest.h>

#include "base/CouponShopUi.h"
#include "base/GuideCreator.h"
#include "base/Player.h"
#include "base/RewardBonuses.h"
#include "base/game_state.h"
#include "base/itemSahneAyarlamasi.h"
#include "core/GameManager.h"
#include "core/GunveSaat.h"
#include "core/infoManager.h"
#include "core/office_view.h"
#include "office_fixture.h"

using office_test::EPP;
using office_test::OfficeTest;

namespace {

// Drives the real office scene with taps and frames, then checks the game's static state, the
// saved store and the nodes the player sees. A test seeds a task in the store and the static
// flags, calls OpenOffice() to build the bar from them, and taps or runs frames to move the
// counter artici. A tap that finds the bar already full finishes the task, pays it and clears its
// flags. The state is static and outlives a scene, so a test that opens the office again calls
// Fresh() first. CalmTap() is used where progress must be the tap's own gain, Tap() where heat may
// build up or one tap is enough.
class WorkLoop : public OfficeTest {};

// A tap adds 1 + DesignSkill for this category, so skill 4 gives 5. The bar's maximum is two
// fifths of the job's units: 1000 units make 400, which takes 80 taps to fill and an 81st to
// finish.
TEST_F(WorkLoop, MailJobFillsFivePerTapAndCompletesOnTheTapAfterTheFull) {
    EPP::SetInt("DesignSkill", 4);
    Player::DesignSkill = 4;
    SeedMailJob(1000, 750, 2);
    OpenOffice();
    EXPECT_FLOAT_EQ(gm->isilerleme->maxValue, 400.0f);

    // 79 taps of 5 make 395, one tap short of 400. The assertion inside the loop names the first
    // tap that gains a wrong amount.
    for (int i = 1; i <= 79; ++i) {
        CalmTap();
        ASSERT_EQ(gm->artici, 5 * i) << "tap " << i;
    }
    EXPECT_EQ(EPP::GetInt("ArticiSave"), 395);
    // The tap that fills the bar does not finish the job: the bar still showed 395.
    CalmTap();
    EXPECT_EQ(gm->artici, 400);
    EXPECT_TRUE(GameManager::isAlindimi);
    EXPECT_FLOAT_EQ(gm->isilerleme->value(), 400.0f);
    // Taken between the filling tap and the finishing one, so the differences below are the reward
    // alone.
    const int expBefore = GameManager::_Exp;
    const int64_t repBefore = GameManager::_Reputation;

    Tap();
    EXPECT_FALSE(GameManager::isAlindimi);
    EXPECT_FALSE(GameManager::EmailAlindimi);
    // The default of -1 tells a stored 0 from a key that is absent: the finish has to write the
    // cleared flags, or the next visit would bring the job back.
    EXPECT_EQ(EPP::GetInt("isAlindimi", -1), 0);
    EXPECT_EQ(EPP::GetInt("EmailAlindimi", -1), 0);
    // The player starts with 1000 and the job pays 750. The sum must reach both the running game
    // and the store.
    EXPECT_DOUBLE_EQ(GameManager::_Para, 1750.0);
    EXPECT_DOUBLE_EQ(ReadMoney("YeniPara"), 1750.0);
    EXPECT_EQ(GameManager::_Exp, expBefore + 400);
    EXPECT_EQ(GameManager::_Reputation, repBefore + 20);
    EXPECT_EQ(infoManager::infoNum, 1);
    EXPECT_EQ(gm->artici, 0);
    EXPECT_EQ(EPP::GetInt("ArticiSave", -1), 0);
    // Without a task the bar goes back to its idle maximum of 10000, and the heat drops straight
    // to its resting speed instead of cooling down to it.
    EXPECT_FLOAT_EQ(gm->isilerleme->maxValue, 10000.0f);
    EXPECT_FLOAT_EQ(gm->KarakterAnimasyon->speed, GameManager::kHeatRest);
    // Further taps without an activity do nothing.
    CalmTap();
    EXPECT_DOUBLE_EQ(GameManager::_Para, 1750.0);
    EXPECT_EQ(gm->artici, 0);
}

// Each case seeds one kind of task, opens the office and taps once, which shows both the maximum
// and the gain. Several cases also set a high skill that must not count, so reading the wrong
// skill gives a visibly wrong number.
TEST_F(WorkLoop, BarMaximumAndProgressPerKind) {
    struct Case {
        const char* what;
        void (*seed)();
        float max;
        int perTap;
    };
    const Case cases[] = {
        {"category 7 pays 1000: pay / 15", [] {
             // 1000 / 15 is cut to 66. The 5000 units would make 2000 by the rule of the other
             // mail jobs, so a mix-up of the two rules shows.
             EPP::SetInt("SonisParasi", 1000);
             EPP::SetInt("SonisUniti", 5000);
             EPP::SetInt("MailType", 7);
             Player::HackSkill = 3;
             GameManager::EmailAlindimi = true;
         }, 66.0f, 1 + 3},
        {"category 4 trains 3D modelling", [] {
             // 250 units make a bar of 100. The gain has to be 1 + 6 from modelling; the design
             // skill of 50 would give 51.
             EPP::SetInt("SonisUniti", 250);
             EPP::SetInt("MailType", 4);
             Player::ModellingSkill = 6;
             Player::DesignSkill = 50;
             GameManager::EmailAlindimi = true;
         }, 100.0f, 1 + 6},
        {"category 9 has no skill", [] {
             // With no skill behind the category only the base gain of 1 is left, whatever the
             // player's other skills are.
             EPP::SetInt("SonisUniti", 250);
             EPP::SetInt("MailType", 9);
             Player::GameDevSkill = 8;
             GameManager::EmailAlindimi = true;
         }, 100.0f, 1},
        {"course 2 of price 1800", [] {
             // A course's maximum is its number times a third of its price: 2 x (1800 / 3) = 1200.
             // The gain comes from charspeed, 1 + 2, and not from the game skill of 9.
             EPP::SetInt("EgitimNumarasi", 2);
             EPP::SetInt("SonEgitimFiyati", 1800);
             Player::charspeed = 2;
             Player::GameDevSkill = 9;
             GameManager::EgitimYapiliyor = true;
         }, 1200.0f, 1 + 2},
        {"app of cost 1000", [] {
             // An app needs its cost times 1.2, and here GameDevSkill does count: 1 + 4.
             EPP::SetInt("SonOyunMaliyeti", 1000);
             Player::GameDevSkill = 4;
             GameManager::OyunYapiliyor = true;
         }, 1200.0f, 1 + 4},
        {"tap bonus doubles a mail tap", [] {
             // The bonus multiplies the whole gain, base included: 8 x (1 + 4) = 40, not 1 + 8 x 4
             // = 33.
             EPP::SetInt("SonisUniti", 250);
             EPP::SetInt("MailType", 2);
             Player::DesignSkill = 4;
             RewardBonuses::DoubleClickBonus = 8;
             GameManager::EmailAlindimi = true;
         }, 100.0f, 8 * 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The order matters: Fresh() drops what the last case left behind, such as its skills and
        // task flags, and the seed must be in place before OpenOffice() reads it.
        Fresh();
        c.seed();
        GameManager::isAlindimi = true;
        OpenOffice();
        CalmTap();
        EXPECT_FLOAT_EQ(gm->isilerleme->maxValue, c.max);
        EXPECT_EQ(gm->artici, c.perTap);
        // Progress is stored at the tap itself, so leaving the office right after it loses
        // nothing.
        EXPECT_EQ(EPP::GetInt("ArticiSave"), c.perTap);
    }
}

// The animator's speed serves as the tap heat. The test heats it up with a tap a frame, then lets
// it cool and checks each threshold on the way down: the frame bonus and fire bar above 3.7, the
// burning character above 2.3, and the resting speed at the end.
TEST_F(WorkLoop, TapHeatAddsOnePerFrameAboveThreePointSevenAndLightsTheFire) {
    // 100000 units make a bar of 40000, far more than this test can fill, so the job cannot finish
    // and reset the heat halfway.
    SeedMailJob(100000, 10, 2);
    OpenOffice();
    EXPECT_FALSE(Shown("FireChar1"));
    EXPECT_FALSE(Shown("FireBar"));
    // A tap every frame: +0.19 a tap, -0.015 a frame, no gain once at 4.0.
    float top = 0;
    for (int i = 0; i < 40; ++i) {
        Tap();
        top = std::max(top, gm->KarakterAnimasyon->speed);
    }
    // A tap just below the cap still adds its full step, so the heat may pass 4.0 by less than one
    // step of 0.19 but no further.
    EXPECT_LE(top, GameManager::kHeatCap + GameManager::kHeatStep);
    EXPECT_GT(gm->KarakterAnimasyon->speed, GameManager::kHeatFireBar);
    EXPECT_TRUE(Shown("FireChar1"));
    EXPECT_TRUE(Shown("FireBar"));
    EXPECT_TRUE(gm->KarakterAnimasyon->GetBool("HardWork"));
    EXPECT_EQ(gm->KarakterAnimasyon->state, "work");

    // Without taps the heat alone adds 1 a frame while it stays above 3.7.
    int before = gm->artici;
    engine->Frame(office_test::kFrame);
    EXPECT_EQ(gm->artici, before + 1);
    int frames = 0;
    // The margin of one cooling step keeps the speed above 3.7 after the frame as well as before
    // it, so the bonus is due whether cooling or counting comes first. At 3.72, for example, the
    // frame ends at 3.705.
    while (gm->KarakterAnimasyon->speed > GameManager::kHeatFireBar + GameManager::kHeatCooling) {
        before = gm->artici;
        engine->Frame(office_test::kFrame);
        ASSERT_EQ(gm->artici, before + 1);
        ++frames;
    }
    // Guards against a loop that never ran and so proved nothing.
    EXPECT_GT(frames, 0);
    // The loop leaves the speed at 3.715 at most; two steps of 0.015 bring it to 3.685, under the
    // threshold.
    Frames(2);
    EXPECT_FALSE(Shown("FireBar"));
    EXPECT_TRUE(Shown("FireChar1")) << "still above 2.3";
    before = gm->artici;
    // Ten frames cool by only 0.15, so the character still burns here while the counter stands
    // still: the fire on the character does not imply the bonus.
    Frames(10);
    EXPECT_EQ(gm->artici, before) << "no bonus below 3.7";
    // Cooling stops at the resting speed; the fire is out long before.
    Frames(400);
    EXPECT_FALSE(Shown("FireChar1"));
    // Cooling moves in whole steps and may stop up to one step away from the resting speed, hence
    // the tolerance.
    EXPECT_NEAR(gm->KarakterAnimasyon->speed, GameManager::kHeatRest, GameManager::kHeatCooling);
}

// The machine's gain per frame is (skill + 1) / 10 in whole numbers, so skill 9 is the first to
// give 1. No tap happens in this test: the machine must fill the bar of 400 and also take the
// finishing step, which otherwise needs a tap.
TEST_F(WorkLoop, ClickerMachineWithSkillNineAddsOnePerFrameAndFinishesAlone) {
    SeedMailJob(1000, 300, 2);
    EPP::SetInt("ArticiSave", 150);
    itemSahneAyarlamasi::Machines = 1;
    Player::AutoClickerSkill = 9;
    OpenOffice();
    ASSERT_TRUE(GameManager::isAlindimi);
    // The counter grew from 150 while the office opened; from here on 1 a frame.
    for (int i = 0; i < 60; ++i) {
        const int before = gm->artici;
        engine->Frame(office_test::kFrame);
        ASSERT_EQ(gm->artici, before + 1) << "frame " << i;
    }
    // After the 60 counted frames the counter is at 210 or more, so at most 190 are left and 400
    // frames are ample.
    Frames(400);
    EXPECT_FALSE(GameManager::isAlindimi) << "the machine finished the job";
    EXPECT_DOUBLE_EQ(GameManager::_Para, 1300.0);
}

// The same job and machine as in the test before with one skill point less, so the difference in
// progress comes from the whole-number division alone.
TEST_F(WorkLoop, ClickerSkillBelowNineAddsNothingPerFrame) {
    SeedMailJob(1000, 300, 2);
    EPP::SetInt("ArticiSave", 150);
    itemSahneAyarlamasi::Machines = 1;
    Player::AutoClickerSkill = 8; // (8 + 1) / 10 = 0
    OpenOffice();
    const int before = gm->artici;
    Frames(30);
    EXPECT_EQ(gm->artici, before);
}

// The upgrades are percentages on top of the base reward of a mail job: 20 reputation plus 15 % is
// 23, and 20 coupons plus 50 % is 30.
TEST_F(WorkLoop, RewardsFollowTheCouponUpgrades) {
    CouponShopUi::reputationEarningCouponYuzde = 15;
    CouponShopUi::couponEarningCouponYuzde = 50;
    SeedMailJob(0, 0, 2); // missing values: the first tap finishes with no pay
    OpenOffice();
    Tap();
    EXPECT_FALSE(GameManager::isAlindimi);
    EXPECT_EQ(GameManager::_Reputation, 23);
    EXPECT_EQ(CouponShopUi::alinacakCoupon, 30);
    EXPECT_EQ(ReadInt64("KarmaRp"), 23);
    // No pay means the starting 1000 stays, while reputation and coupons are still earned.
    EXPECT_DOUBLE_EQ(GameManager::_Para, 1000.0);
}

// The course names the skill by its store key. The finish has to raise both the stored skill and
// the static field, whose name is spelled differently, or the two would disagree until the next
// load.
TEST_F(WorkLoop, FinishedCourseRaisesItsSkillByTwo) {
    EPP::SetInt("EgitimNumarasi", 1);
    // 1 x (3 / 3) gives a bar of 1, so one tap fills it and the second finishes.
    EPP::SetInt("SonEgitimFiyati", 3);
    EPP::SetString("EgitimTipi", "MarketingSkill");
    EPP::SetInt("MarketingSkill", 5);
    Player::MarketinSkill = 5;
    GameManager::isAlindimi = GameManager::EgitimYapiliyor = true;
    OpenOffice();
    CalmTap(); // fills the bar of 1
    CalmTap();
    EXPECT_FALSE(GameManager::EgitimYapiliyor);
    EXPECT_EQ(EPP::GetInt("MarketingSkill"), 7);
    EXPECT_EQ(Player::MarketinSkill, 7);
    EXPECT_EQ(infoManager::infoNum, 15);
    EXPECT_EQ(GameManager::_Reputation, 50);
}

// The course type is a free text from the store. If the finish simply added 2 to the key it names,
// this would turn 40 into 42; only skill keys may be raised, and the course still ends normally.
TEST_F(WorkLoop, CourseNamingAnotherKeyRaisesNothing) {
    EPP::SetInt("EgitimNumarasi", 0); // a bar of 0: the first tap finishes
    EPP::SetString("EgitimTipi", "CRYSTAL");
    EPP::SetInt("CRYSTAL", 40);
    GameManager::isAlindimi = GameManager::EgitimYapiliyor = true;
    OpenOffice();
    Tap();
    EXPECT_FALSE(GameManager::isAlindimi);
    EXPECT_EQ(EPP::GetInt("CRYSTAL"), 40);
}

// The current sonappid becomes the suffix of the new app's keys, and only then moves on to 5 for
// the next app. Using the raised id would store the app under the wrong number.
TEST_F(WorkLoop, FinishedAppIsStoredUnderItsId) {
    EPP::SetInt("SonOyunMaliyeti", 5);
    EPP::SetInt("YapilanToplamOyun", 2);
    GameManager::sonappid = 4;
    GameManager::AktifOyun = 1;
    GameManager::appname = "Space Cats";
    GameManager::apptype = "Arcade";
    GunveSaat::DailyGun = 12;
    GameManager::isAlindimi = GameManager::OyunYapiliyor = true;
    OpenOffice();
    CalmTap(); // maximum 6, +1
    // Cost 5 x 1.2 is 6: five more taps fill the bar and the next one finishes. The limit of six
    // keeps a job that does not finish from looping forever.
    for (int i = 0; i < 6 && GameManager::isAlindimi; ++i) CalmTap();
    EXPECT_FALSE(GameManager::OyunYapiliyor);
    EXPECT_EQ(EPP::GetString("ApplicationName4"), "Space Cats");
    EXPECT_EQ(EPP::GetString("ApplicationType4"), "Arcade");
    EXPECT_EQ(EPP::GetString("GiderlerApp4"), "5");
    EXPECT_EQ(EPP::GetInt("RealeseDateApp4"), 12);
    EXPECT_EQ(GameManager::sonappid, 5);
    EXPECT_EQ(EPP::GetInt("SonAppid"), 5);
    // The app adds one to the total made, 2 to 3, and one to the active apps, 1 to 2.
    EXPECT_EQ(GameManager::_Yapilan_Oyun, 3);
    EXPECT_EQ(GameManager::AktifOyun, 2);
    EXPECT_EQ(infoManager::infoNum, 14);
    EXPECT_EQ(GameManager::_Reputation, 100);
    EXPECT_EQ(CouponShopUi::alinacakCoupon, 120);
}

// Here the task is taken after the office has opened, so the maximum worked out at opening is out
// of date. One frame without a tap must be enough to refresh the label, or it would show the idle
// bar's total.
TEST_F(WorkLoop, ATaskTakenDuringTheVisitShowsItsMaximumBeforeTheFirstTap) {
    struct Case {
        const char* what;
        void (*take)(); ///< what accepting the task writes
        const char* units;
    };
    const Case cases[] = {
        {"mail job of 1000 units", [] {
             EPP::SetInt("SonisUniti", 1000);
             EPP::SetInt("MailType", 2);
             GameManager::EmailAlindimi = true;
         }, "0/400"},
        {"category 7 paying 1000", [] {
             EPP::SetInt("SonisParasi", 1000);
             EPP::SetInt("SonisUniti", 5000);
             EPP::SetInt("MailType", 7);
             GameManager::EmailAlindimi = true;
         }, "0/66"},
        {"course 2 of price 1800", [] {
             EPP::SetInt("EgitimNumarasi", 2);
             EPP::SetInt("SonEgitimFiyati", 1800);
             GameManager::EgitimYapiliyor = true;
         }, "0/1200"},
        {"app of cost 1000", [] {
             EPP::SetInt("SonOyunMaliyeti", 1000);
             GameManager::OyunYapiliyor = true;
         }, "0/1200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        OpenOffice();
        c.take();
        GameManager::isAlindimi = true;
        Frames(1);
        EXPECT_EQ(Node("WorkUnits")->As<ie::Label>()->text, c.units);
    }
    // The next job after a paid one shows its own total, not the idle bar's.
    Fresh();
    SeedMailJob(2, 5, 2);
    OpenOffice();
    CalmTap();
    CalmTap();
    ASSERT_FALSE(GameManager::isAlindimi);
    // The paid job has put the bar back to its idle 10000; the new 500 units must give 200 within
    // one frame.
    SeedMailJob(500, 5, 2);
    Frames(1);
    EXPECT_EQ(Node("WorkUnits")->As<ie::Label>()->text, "0/200");
}

// The bar is full one tap before the task ends, so a plain full bar would look like a finished
// task that was not paid. The LastTap node and its text tell the player to tap once more.
TEST_F(WorkLoop, AFullBarThatStillNeedsATapDoesNotLookFinished) {
    // Each task is one tap short of its maximum, so the next tap fills the bar.
    struct Case {
        const char* what;
        void (*take)();
        int max;
    };
    const Case cases[] = {
        {"mail job of 10 units", [] {
             EPP::SetInt("SonisUniti", 10);
             // Category 9 has no skill, so a tap adds exactly 1 and the bar goes from 3 to 4.
             EPP::SetInt("MailType", 9);
             GameManager::EmailAlindimi = true;
         }, 4},
        {"course 1 of price 9", [] {
             EPP::SetInt("EgitimNumarasi", 1);
             EPP::SetInt("SonEgitimFiyati", 9);
             GameManager::EgitimYapiliyor = true;
         }, 3},
        {"app of cost 5", [] {
             EPP::SetInt("SonOyunMaliyeti", 5);
             GameManager::OyunYapiliyor = true;
         }, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        c.take();
        GameManager::isAlindimi = true;
        // Resuming one short of the maximum reaches the full bar with a single tap.
        EPP::SetInt("ArticiSave", c.max - 1);
        OpenOffice();
        ie::Node* lastTap = Node("LastTap");
        ASSERT_NE(lastTap, nullptr);
        const ie::Label* units = Node("WorkUnits")->As<ie::Label>();
        EXPECT_FALSE(lastTap->activeSelf());
        EXPECT_EQ(units->text, std::to_string(c.max - 1) + "/" + std::to_string(c.max));

        CalmTap(); // fills the bar; the task is still running
        ASSERT_TRUE(GameManager::isAlindimi);
        EXPECT_TRUE(lastTap->activeInHierarchy()) << "the full bar keeps its end open";
        EXPECT_EQ(units->text, OfficeString(OfficeText::LastTap));

        CalmTap(); // finishes it
        EXPECT_FALSE(GameManager::isAlindimi);
        // The node itself must be switched off. Asking for activeInHierarchy() would also pass if
        // only a parent were hidden, and the hint could come back with the next task.
        EXPECT_FALSE(lastTap->activeSelf());
    }
}

// The cost fits an int, but 2000000000 x 1.2 = 2400000000 is above 2147483647. The product and the
// label's text both need a wider type, or the player would see a wrong or negative total.
TEST_F(WorkLoop, UnitsLabelShowsAnAppMaximumBeyondTheIntRange) {
    // Cost 2e9 x 1.2: the bar's maximum no longer fits an int.
    EPP::SetInt("SonOyunMaliyeti", 2000000000);
    GameManager::isAlindimi = GameManager::OyunYapiliyor = true;
    OpenOffice();
    CalmTap();
    // 2.4e9 is a multiple of 256, the spacing of floats of this size, so it is held exactly and
    // the label can be compared digit by digit.
    ASSERT_FLOAT_EQ(gm->isilerleme->maxValue, 2.4e9f);
    ie::Node* units = Node("WorkUnits");
    ASSERT_NE(units, nullptr);
    ASSERT_NE(units->As<ie::Label>(), nullptr);
    EXPECT_EQ(units->As<ie::Label>()->text, "1/2400000000");
}

// Cancelling takes two taps, and only "Yes" may touch the job. Dropping it pays nothing and costs
// nothing, so the money stays at 1000.
TEST_F(WorkLoop, CancelAsksFirstThenDropsTheJobWithoutRefund) {
    SeedMailJob(1000, 500, 2);
    OpenOffice();
    CalmTap();
    ASSERT_FALSE(Shown("cancelsure"));
    std::string why;
    ASSERT_TRUE(engine->Tap(Node("CancelButton"), &why)) << why;
    Frames(1);
    ASSERT_TRUE(Shown("cancelsure"));
    // "No" closes it and keeps the job.
    ASSERT_TRUE(engine->Tap(Node("cancelsure")->FindDescendant("No"), &why)) << why;
    Frames(1);
    EXPECT_FALSE(Shown("cancelsure"));
    EXPECT_TRUE(GameManager::isAlindimi);
    ASSERT_TRUE(engine->Tap(Node("CancelButton"), &why)) << why;
    Frames(1);
    ASSERT_TRUE(engine->Tap(Node("cancelsure")->FindDescendant("Yes"), &why)) << why;
    Frames(1);
    EXPECT_FALSE(Shown("cancelsure"));
    EXPECT_FALSE(GameManager::isAlindimi);
    EXPECT_EQ(EPP::GetInt("EmailAlindimi", -1), 0);
    EXPECT_EQ(gm->artici, 0);
    // The stored counter must go too, or the next job would open with the cancelled job's
    // progress.
    EXPECT_EQ(EPP::GetInt("ArticiSave", -1), 0);
    EXPECT_DOUBLE_EQ(GameManager::_Para, 1000.0);
    EXPECT_FALSE(Shown("TaskBar"));
}

// Opening the office restores the counter from ArticiSave and works out the maximum again from the
// task's own data: 230 of 400 here.
TEST_F(WorkLoop, BarIsRestoredFromTheStoreAtEveryVisit) {
    SeedMailJob(1000, 500, 2);
    EPP::SetInt("ArticiSave", 230);
    OpenOffice();
    EXPECT_EQ(gm->artici, 230);
    EXPECT_FLOAT_EQ(gm->isilerleme->value(), 230.0f);
    EXPECT_FLOAT_EQ(gm->isilerleme->maxValue, 400.0f);
    EXPECT_TRUE(Shown("TaskBar"));
    // A course restores with the maximum its taps work towards, number x (price / 3), and
    // keeps it at the first tap (no jump from another total).
    Fresh();
    EPP::SetInt("EgitimNumarasi", 2);
    EPP::SetInt("SonEgitimFiyati", 1800);
    EPP::SetInt("ArticiSave", 10);
    GameManager::isAlindimi = GameManager::EgitimYapiliyor = true;
    OpenOffice();
    EXPECT_FLOAT_EQ(gm->isilerleme->maxValue, 1200.0f);
    CalmTap();
    EXPECT_FLOAT_EQ(gm->isilerleme->maxValue, 1200.0f);
    EXPECT_EQ(gm->artici, 11);
}

// The flag is taken within two frames, but the money comes after a delay of three seconds. The
// checks lie on both sides of it: 152 frames are about 2.5 s and 192 are 3.2 s. A gain, a loss and
// an amount of zero each have their own notification.
TEST_F(WorkLoop, SpamMoneyArrivesThreeSecondsLater) {
    struct Case {
        int amount;
        int notification;
    };
    for (const Case c : {Case{1200, 5}, Case{-300, 6}, Case{0, 21}}) {
        SCOPED_TRACE(c.amount);
        Fresh();
        OpenOffice();
        EPP::SetInt("SpamParasi", c.amount);
        GameManager::spamGeldi = true;
        Frames(2);
        EXPECT_FALSE(GameManager::spamGeldi);
        Frames(150); // 2.5 s
        EXPECT_DOUBLE_EQ(GameManager::_Para, 1000.0);
        Frames(40);
        EXPECT_DOUBLE_EQ(GameManager::_Para, 1000.0 + c.amount);
        EXPECT_DOUBLE_EQ(ReadMoney("YeniPara"), 1000.0 + c.amount);
        EXPECT_EQ(infoManager::infoNum, c.notification);
    }
}

// A day's loss is a 95th of the fans in whole numbers: 1000 / 95 = 10, leaving 990. The hour is 5
// while the office opens, so the opening itself takes nothing.
TEST_F(WorkLoop, FansDecayInTheFrameOfTheDayStart) {
    GameManager::Fan = 1000;
    GunveSaat::saat = 5.0f;
    OpenOffice();
    EXPECT_EQ(GameManager::Fan, 1000);
    GunveSaat::saat = 0.0f;
    // Called directly so that the manager updates exactly once with the hour at 0.
    gm->Update(office_test::kFrame);
    EXPECT_EQ(GameManager::Fan, 1000 - 1000 / 95);
    EXPECT_EQ(ReadInt64("PlayerFan"), GameManager::Fan);
    GameManager::Fan = 20; // below 21 nothing goes
    gm->Update(office_test::kFrame);
    EXPECT_EQ(GameManager::Fan, 20);
}

// The id is checked by its range and against the stored copy, since its exact value is not fixed.
TEST_F(WorkLoop, NewPlayerGetsAnIdAndTheNameEntry) {
    GameManager::isim_Girilmismi = 0;
    OpenOffice();
    EXPECT_GE(gm->Uniqueid, 1);
    EXPECT_LE(gm->Uniqueid, 999999998);
    EXPECT_EQ(EPP::GetInt("PlayerUniqueid"), gm->Uniqueid);
    EXPECT_EQ(EPP::GetInt("TouchPoint"), 1);
    EXPECT_EQ(GameManager::TouchPoint, 1);
}

// The hint belongs to a tap that finds no task. It ends in two ways, after its time runs out or as
// soon as a task appears, and the test then covers the taps that must not raise it.
TEST_F(WorkLoop, ATapWithNothingToDoPointsAtTheInbox) {
    OpenOffice();
    ASSERT_FALSE(Shown("MailHint"));
    Tap();
    ASSERT_TRUE(Shown("MailHint"));
    // The hand points down at the inbox button of the bottom bar.
    const ie::RectF hand = Node("MailHint")->FindChild("Hand")->WorldRect();
    const ie::RectF inbox = engine->FindPath("BottomButtons/0")->WorldRect();
    const float handX = hand.x + hand.w / 2;
    EXPECT_GE(handX, inbox.x);
    EXPECT_LE(handX, inbox.x + inbox.w);
    // y grows downwards, so the hand's lower edge must not lie below the middle of the button; it
    // would otherwise cover what it points at.
    EXPECT_LE(hand.y + hand.h, inbox.y + inbox.h / 2);
    Frames(static_cast<int>(OfficeView::kMailHintSeconds * 60) + 2);
    EXPECT_FALSE(Shown("MailHint")) << "gone after a while";
    // A task taken meanwhile takes it away at once.
    Tap();
    ASSERT_TRUE(Shown("MailHint"));
    SeedMailJob(1000, 500, 2);
    Frames(1);
    EXPECT_FALSE(Shown("MailHint"));
    // With a task in progress a tap works and points nowhere.
    Fresh();
    SeedMailJob(1000, 500, 2);
    OpenOffice();
    Tap();
    EXPECT_FALSE(Shown("MailHint"));
    // Nor does the tap that finishes a task.
    Fresh();
    // 0 units make a bar of 0, so this tap starts with a task and ends without one. The hint must
    // go by the state before the tap, or every finished job would raise it.
    SeedMailJob(0, 500, 2);
    OpenOffice();
    Tap();
    ASSERT_FALSE(GameManager::isAlindimi);
    EXPECT_FALSE(Shown("MailHint"));
}

// The tutorial flag is looked at on each tap: the same tap raises the hint once the flag is 1,
// without opening the office again.
TEST_F(WorkLoop, DuringTheTutorialATapWithNothingToDoLeavesTheWordToItsBubbles) {
    GuideCreator::GuideBitti = 0;
    OpenOffice();
    Tap();
    EXPECT_FALSE(Shown("MailHint"));
    GuideCreator::GuideBitti = 1; // the last bubble closed
    Tap();
    EXPECT_TRUE(Shown("MailHint"));
}

} // namespace
