// Mining: the daily yield on the kept top bar, buying machines, the BTC upgrade of the
// bonus, the finish-for-BTC button and the offline offer's arithmetic.
#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.h"
#include "core/GunveSaat.h"
#include "mining/BtctoFull.h"
#include "mining/MiningManager.h"
#include "mining/MiningPacks.h"
#include "mining/OfflineBtcEarnings.h"
#include "mining/UpgradeBtc.h"
#include "platform/datetime.h"
#include "platform/http_fake.h"
#include "platform/network.h"
#include "support/text_layout.h"
#include "training/player_fixture.h"

using player_test::EPP;
using player_test::PlayerTest;

namespace {

// Checks how BTC is earned and spent: by machines at each day start, by the offer for time away,
// and by paying for upgrades or for the end of a job. Most tests write the stored keys first and
// then load a scene, whose behaviours take them over into statics; the checks then read statics,
// keys and labels. The mining manager lives on the top bar that the office makes and that stays
// across scene loads, so tests of the daily payment start in the office. Day starts are reached by
// moving the clock's static close to the end of the day, not by waiting a whole day.
class Mining : public PlayerTest {
protected:
    // Writes only the keys, so it has to come before the scene that makes the manager; a manager
    // already running would keep its own numbers.
    void Own(int machines, int bonus) {
        EPP::SetInt("MiningMachine", machines);
        EPP::SetInt("MakineXi", bonus);
    }
    // Runs to the next day start and just past its first second.
    void PastNextDayStart() {
        // The day turns over after 0.05 seconds, and the wait of 1.5 ends about 1.45 seconds into
        // the new day, past the first second in which the payment is made.
        GunveSaat::saat = GunveSaat::maxSaat - 0.05f;
        Wait(1.5);
    }
};

TEST_F(Mining, TheDailyYieldIsFiftyAMachineRaisedByTheBonus) {
    struct Case {
        // The bonus is a percentage of the whole yield: 3 machines give 150, and 20 % more makes
        // 180; 7 machines give 350, and 10 % more makes 385.
        int machines, bonus, yield;
    } cases[] = {{0, 50, 0}, {1, 0, 50}, {3, 20, 180}, {7, 10, 385}, {2, 15, 115}};
    for (const Case& c : cases) EXPECT_EQ(MiningManager::DailyYield(c.machines, c.bonus), c.yield) << c.machines << " " << c.bonus;
}

TEST_F(Mining, EachDayStartPaysTheYieldOnceWhateverSceneIsShown) {
    struct Case {
        int machines, bonus, perDay;
    } cases[] = {{1, 0, 50}, {3, 20, 180}, {0, 0, 0}};
    for (const Case& c : cases) {
        Fresh();
        Own(c.machines, c.bonus);
        EPP::SetInt("CRYSTAL", 5);
        EPP::SetInt("SaatKac", 5); // mid-day: the first payment comes with the next day
        GunveSaat::saat = 5;
        Load("Sahne");
        ASSERT_NE(Node("TopCanvasStatic"), nullptr) << "the office makes the kept top bar";
        PastNextDayStart();
        // The first payment becomes the base for the second, so a double payment or a missed one
        // shows on either screen.
        const int afterFirst = GameManager::_Crystal;
        EXPECT_EQ(afterFirst, 5 + c.perDay) << c.machines;
        EXPECT_EQ(EPP::GetInt("CRYSTAL"), afterFirst) << "stored at once";
        Load("Mining", 2); // the bar goes along
        PastNextDayStart();
        EXPECT_EQ(GameManager::_Crystal, afterFirst + c.perDay) << "one payment per day, also on the mining screen";
        if (c.machines > 0) {
            EXPECT_EQ(MiningManager::lastcollectedbtc, c.perDay);
        }
    }
}

TEST_F(Mining, MachinesCostTheirStepsOfTheBasePriceAndStopAtSeven) {
    const int p = 1000;
    // The factor for the next machine is the square of the number owned plus one: with none owned
    // 1, with three 10, with six 37.
    const int steps[] = {1, 2, 5, 10, 17, 26, 37};
    for (int m = 0; m < 7; ++m) EXPECT_EQ(MiningPacks::Price(p, m), steps[m] * p) << m;

    GameManager::_Para = 1e9;
    Load("Mining");
    // Read after the scene has loaded, so that the difference at the end holds the purchases
    // alone.
    const double start = GameManager::_Para;
    for (int i = 0; i < 7; ++i) Tap("BuyMachine");
    EXPECT_EQ(MiningManager::aktifmakine, 7);
    EXPECT_EQ(EPP::GetInt("MiningMachine"), 7);
    const int base = MiningPacks::Price(1, 0) * 40000; // the shipped first price
    // The seven factors add up to 98, so all machines together cost 98 x 40000 = 3920000.
    EXPECT_DOUBLE_EQ(start - GameManager::_Para, 98.0 * base);
    EXPECT_FALSE(CanTap("BuyMachine")) << "no eighth machine";
    EXPECT_EQ(LabelText("_aktifmakinem"), "7");
    for (int i = 1; i <= 7; ++i) EXPECT_TRUE(Shown("_machine" + std::to_string(i) + "img")) << i;
}

TEST_F(Mining, TooLittleMoneyRefusesAndLocksTheButtonUntilTheNextVisit) {
    // One short of the first price of 40000, the closest amount that must still be refused.
    GameManager::_Para = 39999;
    Load("Mining");
    Tap("BuyMachine");
    EXPECT_EQ(MiningManager::aktifmakine, 0);
    EXPECT_DOUBLE_EQ(GameManager::_Para, 39999);
    EXPECT_FALSE(CanTap("BuyMachine"));
    EXPECT_FALSE(Shown("UpgradeOpen")) << "no upgrade without a machine";
    // Money alone does not unlock the refused button; loading the scene again does. The purchase
    // then uses up the 40000 exactly, which shows that an equal amount is enough here.
    GameManager::_Para = 40000;
    Load("Mining");
    Tap("BuyMachine");
    EXPECT_EQ(MiningManager::aktifmakine, 1);
    // The label has moved on to the second machine: factor 2 x 40000.
    EXPECT_EQ(LabelText("_fiyat"), "80.000");
    EXPECT_TRUE(Shown("UpgradeOpen"));
}

TEST_F(Mining, BtcUpgradesCost350Then350Then700AndSetTheBonus) {
    Own(1, 0);
    EPP::SetInt("CRYSTAL", 1400);
    // The static is set as well as the key, so that both hold 1400 whichever of them a scene reads
    // first.
    GameManager::_Crystal = 1400;
    EPP::SetInt("SaatKac", 5); // no day start while the test buys
    GunveSaat::saat = 5;
    Load("Sahne"); // the boot's first stop makes the manager, which reads the machines
    Load("Mining");
    Tap("UpgradeOpen");
    ASSERT_TRUE(Shown("_upgsayfasi"));
    struct Step {
        int btcAfter, bonus, bought;
        // The second upgrade costs 350 but leaves the bonus at 10; the third, for 700, raises it
        // to 20. Together they use up the 1400 exactly.
        const char* nextPrice;
    } steps[] = {{1050, 10, 1, "350 BTC"}, {700, 10, 2, "700 BTC"}, {0, 20, 3, "1.050 BTC"}};
    EXPECT_EQ(LabelText("BtcText"), "350 BTC");
    for (const Step& s : steps) {
        Tap("UpgradeButton");
        EXPECT_EQ(GameManager::_Crystal, s.btcAfter);
        EXPECT_EQ(EPP::GetInt("CRYSTAL"), s.btcAfter);
        EXPECT_EQ(EPP::GetInt("MakineXi"), s.bonus);
        EXPECT_EQ(EPP::GetInt("upgsayisiBTC"), s.bought);
        EXPECT_EQ(LabelText("BtcText"), s.nextPrice);
    }
    EXPECT_FALSE(CanTap("UpgradeButton")) << "0 BTC buys nothing";
    // One machine yields 50 a day, and the bonus of 20 % makes it 60.
    EXPECT_EQ(LabelText("gunlukaktifkazanc"), "60");
}

class Finish : public PlayerTest {
protected:
    // A mail job of 1000 units with `done` of it worked.
    void MailJob(int done, int btc, int level = 1) {
        // Both flags are needed for a mail job: the first says that a task runs, the second that
        // it came by mail. They and the keys are set before the office loads, so that its first
        // frames already find the job.
        GameManager::isAlindimi = true;
        GameManager::EmailAlindimi = true;
        GameManager::_Level = level;
        GameManager::_Crystal = btc;
        EPP::SetInt("CRYSTAL", btc);
        EPP::SetInt("SonisUniti", 2500);
        EPP::SetInt("ArticiSave", done);
        Load("Sahne");
        Wait(0.3);
    }
};

TEST_F(Finish, APriceThatRoundsToZeroShowsOneAndCannotBePaid) {
    // Even 500 BTC do not help: 4 % of 10 is 0.4, which is cut to 0, and a price of 0 is not for
    // sale although the label shows 1.
    MailJob(990, 500); // 10 left: 0.4 BTC
    EXPECT_EQ(LabelText("btcyazisi"), "1");
    EXPECT_FALSE(CanTap("FinishButton"));
}

TEST_F(Finish, APriceEqualToTheBtcHeldCannotBePaidOneMoreCan) {
    // 4 % of 999 is 39.96, cut to 39. The BTC held must be more than the price, so 39 is refused,
    // while 40 pays and leaves 1.
    MailJob(1, 39); // 999 left at 4%: 39
    EXPECT_EQ(LabelText("btcyazisi"), "39");
    EXPECT_FALSE(CanTap("FinishButton"));

    Fresh();
    MailJob(1, 40);
    ASSERT_TRUE(CanTap("FinishButton"));
    Tap("FinishButton");
    EXPECT_EQ(GameManager::_Crystal, 1);
    EXPECT_EQ(EPP::GetInt("CRYSTAL"), 1);
    // The tap takes the BTC at once, but the job is completed by the frames that follow, so its
    // end is checked after a wait.
    Wait(0.5);
    EXPECT_FALSE(GameManager::isAlindimi) << "the BTC tap completed the job";
    EXPECT_EQ(EPP::GetInt("ArticiSave"), 0);
}

TEST_F(Finish, APaidFinishSaysDoneInThePlayersLanguage) {
    const struct {
        int language;
        const char* done;
    } cases[] = {{1, "Done"}, {2, "Готово"}, {3, "Tamam"}, {4, "Listo"}};
    for (const auto& c : cases) {
        Fresh();
        EPP::SetInt("OyunailkGirismi", 1); // past the first start, which is in English
        // The language goes in before MailJob loads the office, and Fresh runs before both, so
        // that no round inherits the last one's language or job.
        EPP::SetInt("Dilimiz", c.language);
        MailJob(1, 500);
        ASSERT_TRUE(CanTap("FinishButton")) << c.language;
        Tap("FinishButton");
        // Read straight after the tap, with no wait between, while the button still tells of the
        // paid job.
        EXPECT_EQ(LabelText("btcyazisi"), c.done) << c.language;
    }
}

TEST_F(Finish, ThePriceFollowsTheTaskAndTheLevel) {
    struct Case {
        float remaining;
        bool app;
        // The rate is 4 % up to level 6, 2 % at level 7 and 1 % for an app, always cut to whole
        // BTC. 999 gives 39, 19 and 9; at level 6, 24 units give 0.96 and so 0, while 25 give
        // exactly 1.
        int level, price;
    } cases[] = {{999, false, 1, 39}, {999, false, 7, 19}, {999, true, 1, 9}, {24, false, 6, 0}, {25, false, 6, 1}};
    for (const Case& c : cases) EXPECT_EQ(BtctoFull::Price(c.remaining, c.app, c.level), c.price) << c.remaining << " " << c.level;
}

// A returning player whose game was last seen 2 h 30 min ago, in the middle of a day, with the
// time service answering.
class MiningAway : public Mining {
protected:
    // The answer is built once from the fake clock's time at set-up. It does not move on while the
    // test runs, so the gap to the saved time stays at 2 h 30 min.
    void BeforeEngine() override {
        Mining::BeforeEngine();
        config.Set("timeService.host", "time.test");
        http.RespondOk("https://time.test/", ie::FormatIsoUtc(ie::DateTime{clock.NowUtc().unixSeconds, 0}));
    }
    // Takes the base fixture's services and swaps in this fixture's web and network fakes, so that
    // the time request gets the answer prepared above.
    ie::Services MakeServices() override {
        ie::Services s = Mining::MakeServices();
        s.http = &http;
        s.network = &network;
        return s;
    }
    ie::FakeHttp http;
    ie::FakeNetwork network{true};
};

TEST_F(MiningAway, TheOfficeOffersTheBtcOfTheTimeAwayAfterTheClockStampedTheTime) {
    Own(3, 20); // 180 BTC a day
    EPP::SetString("timesaved", ie::FormatIsoUtc(ie::DateTime{clock.NowUtc().unixSeconds - 9000, 0}));
    EPP::SetInt("SaatKac", 5); // past the day's first stamp: the clock stamps on its first frame
    GunveSaat::saat = 5;
    Load("Sahne");
    Wait(2.0);
    // Makes sure that the saved time was overwritten during the run. The offer below can then be
    // right only if it rests on the older time, not on the key as it stands now.
    ASSERT_NE(EPP::GetString("timesaved"), ie::FormatIsoUtc(ie::DateTime{clock.NowUtc().unixSeconds - 9000, 0}))
        << "the clock stamped this run's time before the offer was decided";
    auto* offer = Node("OfflineBtc")->GetBehaviour<OfflineBtcEarnings>();
    // 180 / 22 is 8 in whole numbers, and the 30 minutes beyond the full hours make 10 steps of
    // three minutes: 80 BTC.
    EXPECT_EQ(offer->hesaplama, (180 / 22) * 10);
    EXPECT_TRUE(offer->_collectarea->activeSelf());
    EXPECT_EQ(offer->_parasi->text, "80 btc");
    Tap("CollectBtc");
    EXPECT_EQ(GameManager::_Crystal, 80);
    EXPECT_EQ(EPP::GetInt("CRYSTAL"), 80);
}

TEST_F(Mining, TheFinishWordStandsWholeOnItsPillInEveryLanguage) {
    game_test::TextLayout layout;
    ASSERT_TRUE(layout.ok());
    // The office is loaded anew for each language, so the word on the button is made in that
    // language before it is measured.
    layout.InEveryLanguage([&](int language) {
        Load("Sahne");
        ie::Node* pill = Node("FinishButton");
        ASSERT_NE(pill, nullptr);
        const ie::Label* word = nullptr;
        // The button carries its price as a label too, so the search takes the first label that is
        // not "btcyazisi".
        for (size_t i = 0; i < pill->childCount() && !word; ++i)
            if (const auto* l = pill->child(i)->As<ie::Label>(); l && pill->child(i)->name() != "btcyazisi") word = l;
        ASSERT_NE(word, nullptr);
        EXPECT_TRUE(layout.OneLineInside(*word)) << language << ": " << word->text;
    });
}

TEST(OfflineBtcOffer, TheMinutesPartOfTheGapDecidesTheOffer) {
    const ie::DateTime service = *ie::ParseDateTime("2026-12-24T12:00:00Z");
    // A negative number of seconds gives a time after the service's, which the last row of the
    // table uses.
    auto before = [&](int seconds) { return ie::DateTime{service.unixSeconds - seconds, 0}; };
    struct Case {
        const char* what;
        int secondsBefore;
        // Full hours drop out and each three minutes of the rest count as one step: 45 minutes
        // give 15 steps, or 120 BTC, and 2 minutes give none. A saved time half an hour ahead
        // counts like one half an hour behind.
        int offer;
    } cases[] = {
        {"2 h 30 min before", 9000, (180 / 22) * 10},
        {"whole hours", 7200, 0},
        {"exactly one hour", 3600, 0},
        {"45 minutes", 2700, (180 / 22) * 15},
        {"2 minutes: under one step", 120, 0},
        {"saved after the service time", -1800, (180 / 22) * 10},
    };
    for (const Case& c : cases) EXPECT_EQ(OfflineBtcEarnings::Offer(180, before(c.secondsBefore), service), c.offer) << c.what;
    EXPECT_EQ(OfflineBtcEarnings::Offer(180, std::nullopt, service), 0) << "no saved time";
    EXPECT_EQ(OfflineBtcEarnings::Offer(180, before(9000), std::nullopt), 0) << "no service time";
}

TEST_F(Mining, ARestartKeepsMachinesBonusAndTheCountedSeconds) {
    Own(2, 10);
    EPP::SetInt("SaatKac", 5);
    GunveSaat::saat = 5;
    Load("Sahne");
    Wait(3);
    Load("Mining", 2); // the manager saves its seconds at the day's save points and when it goes
    const float counted = MiningManager::Miningartici;
    // A guard for the last check: were the counter still near zero, a restart that lost the
    // seconds would pass unnoticed.
    ASSERT_GT(counted, 2.0f);
    // The kept bar survives scene loads, so it is destroyed by hand, and the next frame lets it
    // go; the manager saves its seconds on the way out, before the restart reads them.
    engine->Destroy(Node("TopCanvasStatic"));
    Frames(1);
    Restart();
    Frames(2);
    EXPECT_EQ(MiningManager::aktifmakine, 2);
    EXPECT_EQ(MiningManager::upgliler, 10);
    // The fraction is cut in the save, so 3.4 would come back as 3; the tolerance leaves room for
    // the two frames since the restart.
    EXPECT_NEAR(MiningManager::Miningartici, static_cast<float>(static_cast<int>(counted)), 0.05f) << "whole seconds kept";
}

TEST_F(Mining, ARestartWithinTheDaysFirstSecondDoesNotPayAgain) {
    Own(1, 0);
    EPP::SetInt("CRYSTAL", 5);
    EPP::SetInt("SaatKac", 5);
    GunveSaat::saat = 5;
    Load("Sahne");
    GunveSaat::saat = GunveSaat::maxSaat - 0.05f;
    // 0.05 seconds finish the old day, which leaves the clock about 0.25 into the new one, where
    // the payment has just been made.
    Wait(0.3); // the day starts and pays; still its first second
    ASSERT_LT(GunveSaat::saat, 1.0f);
    ASSERT_EQ(GameManager::_Crystal, 55);
    for (int restart = 0; restart < 2; ++restart) {
        // Puts the clock back at the very start of the day for each restart. A payment tied only
        // to the first second would be made again and show 105 here.
        EPP::SetInt("SaatKac", 0); // the clock's interval save came within the first second
        Restart();
        Frames(3);
        ASSERT_LT(GunveSaat::saat, 1.0f) << "the restart is within the first second";
        EXPECT_EQ(GameManager::_Crystal, 55) << "restart " << restart;
        EXPECT_EQ(EPP::GetInt("CRYSTAL"), 55) << "restart " << restart;
    }
    PastNextDayStart();
    // 55 + 50: the guard against a second payment holds for the same day only and must not swallow
    // the next one.
    EXPECT_EQ(GameManager::_Crystal, 105) << "the next day pays";
}

} // namespace
