// The hire screen driven by taps and frames: hiring, upgrades, milestones, holding the
// button, the pay tickers in every scene, the group locks and a restart.
#include <gtest/gtest.h>

#include "base/CouponShopUi.h"
#include "base/OfflineinvestEarnings.h"
#include "base/game_state.h"
#include "core/GameManager.h"
#include "freelancers/FreelancerSatinAl.h"
#include "freelancers/Freelancers3luSets.h"
#include "freelancers/LockedAreaFreelancer.h"
#include "freelancers/freelancers.h"
#include "freelancers/investKazancTek.h"
#include "support/game_test.h"
#include "support/text_layout.h"

using game_test::EPP;

namespace {

// Drives the hire screen through saved values, taps, frames and a movable clock, then reads back
// cards, labels, static totals and saved keys. Tests usually prepare saved state or money first,
// open the scene, and run a frame so that buttons and labels catch up before they are checked.
// Money, reputation and coupons are static and shared by the screen, the tickers and the locks.
// Frame time drives the tickers and button holds, while the group locks follow the clock.
class FreelancerScreen : public game_test::GameFixture {
protected:
    void SetUp() override {
        // The base fixture is set up before the content is loaded. A failed ASSERT in SetUp makes
        // the test body be skipped.
        GameFixture::SetUp();
        std::string error;
        ASSERT_TRUE(freelancers::LoadContent(&error)) << error;
    }

    // Opens the hire screen; `configure` may change a slot's numbers before it starts.
    void Open(const std::function<void(FreelancerSatinAl&)>& configure = {}) {
        // The order matters: the cards exist once the scene is loaded, and the first frame comes
        // only after configure has changed their numbers.
        engine->LoadSceneNow("Freelancers");
        if (configure)
            for (int n = 1; n <= 15; ++n) configure(*Slot(n));
        Frames(1);
    }
    // Gives null when the card is not in the current scene. Hire and Upgrade use the result
    // directly, so they need Open first.
    FreelancerSatinAl* Slot(int n) {
        ie::Node* card = engine->FindAny("Freelancer" + std::to_string(n));
        return card ? card->GetBehaviour<FreelancerSatinAl>() : nullptr;
    }
    void Hire(int n) { Tap(Slot(n)->_satinalbutton->node); }
    void Upgrade(int n) { Tap(Slot(n)->_upgradebutton->node); }

    // A freelancer hired earlier at level L with earning K and cycle T.
    static void StoreHired(int n, int L, double K, float T, int milestone = 50) {
        EPP::SetInt("OfisSatinAlindimiNum" + std::to_string(n), 1);
        EPP::SetInt("OfisUpgradeKacNum" + std::to_string(n), L);
        WriteMoney("OfisKazanclariNum" + std::to_string(n), K);
        EPP::SetFloat("OfisEnsnMaxKac" + std::to_string(n), T);
        EPP::SetInt("OfisMileStone" + std::to_string(n), milestone);
    }
};

// The level's caption, as drawn in each language, ends before the level's number.
TEST_F(FreelancerScreen, TheLevelCaptionEndsBeforeTheLevelInEveryLanguage) {
    game_test::TextLayout layout;
    ASSERT_TRUE(layout.ok());
    // A three-digit level takes more room beside the caption than a starting level would. 550 is
    // the next milestone after 500.
    StoreHired(1, 500, 5000000, 3, 550);
    // The scene is opened again for each language, so the caption is measured as that language
    // draws it.
    layout.InEveryLanguage([&](int language) {
        Open();
        layout.ExpectLevelCaptionClear(engine->FindAny("Freelancer1")->FindChild("UpgradeArea"), language);
    });
}

TEST_F(FreelancerScreen, MoneyEqualToTheHirePriceHiresAndGrants80And80) {
    const int64_t price = 500; // slot 1 of the shipped file
    GameManager::_Para = price - 1;
    Open();
    Frames(1);
    EXPECT_FALSE(Slot(1)->_satinalbutton->interactable);
    // Calling the method directly goes around the disabled button and shows that the hire checks
    // the money itself.
    Slot(1)->SatinAl();
    EXPECT_FALSE(Slot(1)->alinmis) << "a dollar short must not hire";

    GameManager::_Para = price;
    Frames(1);
    Hire(1);
    EXPECT_TRUE(Slot(1)->alinmis);
    EXPECT_EQ(GameManager::_Para, 0);
    EXPECT_EQ(GameManager::_Reputation, 80);
    EXPECT_EQ(CouponShopUi::alinacakCoupon, 80);
    EXPECT_EQ(EPP::GetInt("OfisSatinAlindimiNum1"), 1);
    EXPECT_EQ(EPP::GetInt("OfisUpgradeKacNum1"), 1);
    EXPECT_EQ(EPP::GetString("OfisKazanclariNum1"), "5");
    EXPECT_EQ(EPP::GetInt("AcilanToplamOfis"), 1);
    EXPECT_EQ(ReadMoney("YeniPara"), 0);
    // The next slot's cover goes a second later; the hire area too.
    EXPECT_TRUE(Slot(2)->_locked->activeSelf());
    // Just over the one-second delay, so both the cover and the hire area have had time to go.
    Wait(1.1);
    EXPECT_FALSE(Slot(2)->_locked->activeSelf());
    EXPECT_FALSE(Slot(1)->_satinalarea->activeSelf());
}

TEST_F(FreelancerScreen, TheWorkedExampleOnTheCardAndUpgradesWithExactMoney) {
    GameManager::_Para = 1000;
    // The callback runs for all fifteen slots, so it picks out slot 1 by its position and leaves
    // the others with the shipped numbers.
    Open([](FreelancerSatinAl& s) {
        if (s.sirasi != 1) return;
        s.satisfiyati = 1000;
        s.ilkkazandirdigipara = 100;
        s.upgradefiyati = 1000;
    });
    Hire(1);
    FreelancerSatinAl& s = *Slot(1);
    EXPECT_NEAR(s.upgradeCash, 168.38, 0.005);
    // The label drops the cents, while the price charged keeps them.
    EXPECT_EQ(s._upgradefiyati->text, "$168");
    // Paying with the exact fractional price must leave zero, which shows that the comparison
    // accepts equality and that the charge is not the rounded label.
    GameManager::_Para = s.upgradeCash; // exactly the price
    Frames(1);
    Upgrade(1);
    EXPECT_EQ(s.upgradekac, 2);
    EXPECT_EQ(GameManager::_Para, 0);
    EXPECT_EQ(s.sonkazandirdigipara, 125);
    EXPECT_NEAR(s.upgradeCash, 338.95, 0.005);
    EXPECT_EQ(s._anlikkazanc->text, "$125");
    EXPECT_EQ(s._upgradesayisi->text, "2");
    // The hire gave 80 and a plain upgrade adds 10, to reputation and coupons alike.
    EXPECT_EQ(GameManager::_Reputation, 90);
    EXPECT_EQ(CouponShopUi::alinacakCoupon, 90);
    Frames(1);
    EXPECT_FALSE(s._upgradebutton->interactable);
    s.UpgradeYap();
    EXPECT_EQ(s.upgradekac, 2) << "no money, no upgrade";
}

TEST_F(FreelancerScreen, LevelFiftyDoublesPayShortensTheCycleAndShowsStarOneAndTheSecondLook) {
    // One level below the first milestone, so a single tap crosses it.
    StoreHired(1, 49, 1000, 3.0f);
    GameManager::_Para = 1e9;
    Open();
    FreelancerSatinAl& s = *Slot(1);
    EXPECT_TRUE(s.sinif[0]->activeSelf());
    // The step is integer division: 250 / 8 = 31. The pay becomes 1031 first and is doubled
    // afterwards, to 2062; doubling before adding the step would give 2031.
    const double before = s.sonkazandirdigipara + (5 * 50) / 8; // shipped E0 of slot 1 is 5
    Upgrade(1);
    EXPECT_EQ(s.upgradekac, 50);
    EXPECT_EQ(s.sonkazandirdigipara, before * 2);
    EXPECT_FLOAT_EQ(EPP::GetFloat("OfisEnsnMaxKac1"), 2.7f);
    EXPECT_EQ(s.milestone, 100);
    EXPECT_EQ(EPP::GetInt("OfisMileStone1"), 100);
    EXPECT_EQ(EPP::GetInt("FreelancerSinif1"), 1);
    // The slider starts again from zero for the stretch between levels 50 and 100.
    EXPECT_EQ(s._milstoneSlider->value(), 0);
    // The label shows whole seconds only, so 2.7 reads as 2.
    EXPECT_EQ(s._second->text, "2 sec");
    // The lit image is the first child of each star, so the second star must still have its own
    // switched off.
    EXPECT_TRUE(s.stars->child(0)->child(0)->activeSelf());
    EXPECT_FALSE(s.stars->child(1)->child(0)->activeSelf());
    EXPECT_FALSE(s.sinif[0]->activeSelf());
    EXPECT_TRUE(s.sinif[1]->activeSelf());
    // A stored hire grants nothing on opening, so 510 and 210 come from the milestone upgrade
    // alone.
    EXPECT_EQ(GameManager::_Reputation, 510);
    EXPECT_EQ(CouponShopUi::alinacakCoupon, 210);
    Upgrade(1);
    EXPECT_EQ(GameManager::_Reputation, 520) << "level 51 is a plain upgrade";
}

TEST_F(FreelancerScreen, ATapUpgradesOnceAndHoldingRepeatsAfterAPause) {
    StoreHired(1, 1, 5, 3.0f);
    GameManager::_Para = 1e12;
    Open();
    FreelancerSatinAl& s = *Slot(1);
    ie::Node* button = s._upgradebutton->node;
    // Press and release are sent separately, because a Tap would leave no time for holding.
    engine->PointerDown(button);
    Wait(0.29);
    EXPECT_EQ(s.upgradekac, 1) << "nothing repeats in the first 0.3 s";
    Wait(0.42); // 0.71 s held: repeats after 0.3 s, then every 0.1 s
    const int held = s.upgradekac - 1;
    // A range is accepted because repeats happen on frames, and each 0.1 s interval can stretch to
    // the next one.
    EXPECT_GE(held, 3);
    EXPECT_LE(held, 4);
    engine->PointerUp(button); // the release is also a click: one more
    Frames(1);
    const int released = s.upgradekac;
    // The starting level, the repeats while held, and the click on release.
    EXPECT_EQ(released, 1 + held + 1);
    Wait(1);
    EXPECT_EQ(s.upgradekac, released) << "released, nothing repeats";
    EXPECT_EQ(s.hold.timer, 0);
}

TEST_F(FreelancerScreen, TickersPayEveryCycleInEveryScene) {
    StoreHired(1, 2, 125, 3.0f);
    // The static count of hired freelancers must agree with the saved hires, because the tickers
    // are checked here without a real hire.
    GameManager::AcilanToplamOfis = 1;
    GameManager::_Para = 0;
    Open();
    freelancers::KeepTickers();
    Wait(0.5);
    ASSERT_NE(freelancers::TickerOf(1), nullptr) << "the ticker starts within the first second";
    EXPECT_EQ(OfflineinvestEarnings::TotalFreelancerEarnings, 125);
    // Long enough for one 3-second cycle and the short payout delay, but too short for a second
    // payment.
    Wait(3.2);
    EXPECT_EQ(GameManager::_Para, 125);
    // The payout is written to the saved money as well, not just to the running total.
    EXPECT_EQ(ReadMoney("YeniPara"), 125);
    EXPECT_TRUE(Slot(1)->_payFloat->activeSelf()) << "the card shows the payout";
    EXPECT_EQ(Slot(1)->_payFloat->As<ie::Label>()->text, "+$125");
    engine->LoadSceneNow("invest");
    // Covers two more cycles of slightly over 3 seconds each: 125 + 2 * 125 = 375.
    Wait(6.2);
    EXPECT_EQ(GameManager::_Para, 375) << "the pay goes on while another screen is shown";
}

TEST_F(FreelancerScreen, ShortCyclesCountAsOneSecondAndTheLastThreeWaitOneMore) {
    const struct {
        int slot;
        float stored;
        double interval; ///< the cycle counted, plus the payout's 0.07 s and a frame or two
    } cases[] = {{1, 0.5f, 1.1}, {1, 0.9f, 1.1}, {2, 2.0f, 2.1}, {13, 0.5f, 2.1}, {15, 3.0f, 4.1}};
    for (const auto& c : cases) {
        // Each row starts from a clean state, so tickers and saved hires of the previous row
        // cannot add payouts.
        Fresh();
        for (int n = 1; n <= c.slot; ++n) StoreHired(n, 1, 0, 1000.0f); // the others pay nothing
        // Overwrites what the loop stored for this slot with the cycle under test.
        StoreHired(c.slot, 1, 10, c.stored);
        GameManager::AcilanToplamOfis = c.slot;
        engine->LoadSceneNow("invest");
        freelancers::KeepTickers();
        Wait(0.5);
        ASSERT_NE(freelancers::TickerOf(c.slot), nullptr) << c.slot;
        const double start = engine->timeExact();
        // Both waiting loops below have a time limit, so a ticker that never pays fails the test
        // instead of hanging it.
        investKazancTek& t = *freelancers::TickerOf(c.slot);
        while (t.payouts < 1 && engine->timeExact() < start + 20) Frames(1);
        // Timing starts at the first payout, which keeps the ticker's start-up delay out of the
        // measurement. For slot 13 with 0.5 stored, one counted second plus one second of waiting
        // plus the payout delay gives about 2.1.
        const double first = engine->timeExact();
        while (t.payouts < 2 && engine->timeExact() < start + 40) Frames(1);
        EXPECT_NEAR(engine->timeExact() - first, c.interval, 0.05) << "slot " << c.slot << " cycle " << c.stored;
    }
}

TEST_F(FreelancerScreen, GroupLockCountsTwoHoursAndSellsTheRestForBtc) {
    for (int n = 1; n <= 3; ++n) StoreHired(n, 1, 5, 3.0f);
    // One group lock has been revealed, which matches the three stored hires.
    EPP::SetInt("AcilanToplamFreelancerKilidi", 1);
    Open();
    ie::Node* cover = engine->FindAny("LockedArea1");
    ASSERT_TRUE(cover->activeInHierarchy()) << "the second group shows behind its lock";
    auto* lock = cover->GetBehaviour<LockedAreaFreelancer>();
    Frames(1);
    EXPECT_EQ(lock->_timer->text, "02:00:00");
    EXPECT_EQ(lock->_btcodeLang->text, "20 BTC");
    EXPECT_FALSE(Slot(4)->_satinalbutton->interactable) << "nobody is hired behind the lock";

    // Moves the clock without running frames, so the countdown must come from clock time.
    clock.Advance(7200 - 3852); // 3,852 s left: 10.7 BTC
    Frames(1);
    EXPECT_NEAR(lock->HesapBtc, 10.7, 1e-4);
    // The label cuts 10.7 to 10, but the next tap shows that 10 BTC are not enough.
    EXPECT_EQ(lock->_btcodeLang->text, "10 BTC");
    GameManager::_Crystal = 10;
    Tap(lock->_btcodeLang->node->parent());
    EXPECT_TRUE(cover->activeSelf()) << "10 BTC do not pay 10.7";
    EXPECT_EQ(GameManager::_Crystal, 10);
    GameManager::_Crystal = 11;
    Tap(lock->_btcodeLang->node->parent());
    EXPECT_FALSE(cover->activeSelf());
    // 11 BTC leave 1, so the amount taken is the 10 shown on the label.
    EXPECT_EQ(GameManager::_Crystal, 1);
    EXPECT_EQ(EPP::GetInt("CRYSTAL"), 1);
    EXPECT_EQ(EPP::GetInt("FreelancerUnLocked1"), 1);
    // Slot 4 needs enough money as well as an open lock, so the money is supplied before its
    // button is checked.
    GameManager::_Para = 1e9;
    Frames(1);
    EXPECT_TRUE(Slot(4)->_satinalbutton->interactable);
}

TEST_F(FreelancerScreen, ALockWithExactlyTwoHoursGoneStaysClosedUntilTheNextSecond) {
    for (int n = 1; n <= 3; ++n) StoreHired(n, 1, 5, 3.0f);
    EPP::SetInt("AcilanToplamFreelancerKilidi", 1);
    Open();
    Frames(1); // the lock starts counting in the frame after its group shows
    ie::Node* cover = engine->FindAny("LockedArea1");
    // The limit is strict: 7200 seconds gone still count as locked, and 7201 open the lock without
    // any payment.
    clock.Advance(7200);
    Frames(2);
    EXPECT_TRUE(cover->activeSelf());
    clock.Advance(1);
    Frames(1);
    EXPECT_FALSE(cover->activeSelf());
    EXPECT_EQ(EPP::GetInt("FreelancerUnLocked1"), 1);
}

TEST_F(FreelancerScreen, ARestartKeepsHiresLevelsAndTheLockCountdown) {
    GameManager::_Para = 1e9;
    Open();
    for (int n = 1; n <= 3; ++n) {
        Hire(n);
        // The next slot stays covered for a second after a hire, so the loop waits before tapping
        // it.
        Wait(1.1);
    }
    Upgrade(2);
    Upgrade(2);
    EXPECT_TRUE(engine->FindAny("Group1")->activeSelf());
    Frames(1);
    // Ten minutes of the countdown pass before the restart.
    clock.Advance(600);
    Frames(1);
    // The state has to be committed before NewRun, since the second half reads only what was
    // saved.
    Commit();

    NewRun();
    GameManager::_Para = 0;
    Open();
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(Slot(n)->alinmis) << n;
    EXPECT_FALSE(Slot(4)->alinmis);
    EXPECT_EQ(Slot(2)->upgradekac, 3);
    EXPECT_EQ(Slot(2)->_upgradesayisi->text, "3");
    // This static count is rebuilt from the saved value, and it decides which groups are shown:
    // the first but not the second.
    EXPECT_EQ(Freelancers3luSets::AcilanToplamKilit, 1);
    EXPECT_TRUE(engine->FindAny("Group1")->activeInHierarchy());
    EXPECT_FALSE(engine->FindAny("Group2")->activeSelf());
    clock.Advance(60);
    Frames(1);
    // 7200 - 600 - 60 = 6540 seconds, or 1 hour 49 minutes, so the countdown continues across the
    // restart instead of starting over.
    EXPECT_EQ(engine->FindAny("LockedArea1")->GetBehaviour<LockedAreaFreelancer>()->_timer->text, "01:49:00");
    EXPECT_FALSE(Slot(4)->_locked->activeSelf()) << "the slot after the last hire is open";
    EXPECT_TRUE(Slot(5)->_locked->activeSelf());
}

} // namespace
