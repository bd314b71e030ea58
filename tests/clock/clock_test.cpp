// The game clock: day lengths per speed level, the day-start frame, the attack check, the
// BTC ceiling, where the clock runs, its saves and its displays.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "base/game_reset.h"
#include "clock_fixture.h"
#include "core/GameManager.h"
#include "core/GunUpgrade.h"
#include "core/GunXText.h"
#include "core/GunveSaat.h"
#include "core/TimeSave.h"
#include "core/infoManager.h"
#include "platform/datetime.h"

using clock_test::ClockTest;
using clock_test::kFrame;
using EPP = EncryptedPlayerPrefs;

namespace {

// Counts the frames in which a scene controller sees the day start.
struct DayStartProbe : ie::Behaviour {
    // Points at a counter owned by the test, which must outlive each frame the probe runs in.
    int* seen;
    explicit DayStartProbe(int* s) : seen(s) {}
    void Update(float) override {
        // The exact compare works because a day start resets the clock to plain zero and carries
        // no remainder over. A scene's opening frame must not read zero here, or the counts would
        // be one too high.
        if (GunveSaat::saat == 0.0f) ++*seen;
    }
};

} // namespace

TEST_F(ClockTest, DayLastsALittleOverItsLengthAtEachSpeedLevel) {
    const std::pair<int, float> cases[] = {{0, 140.0f}, {1, 100.0f}, {2, 80.0f}, {3, 60.0f}, {4, 40.0f}};
    for (auto [level, length] : cases) {
        SCOPED_TRACE("speed level " + std::to_string(level));
        // Order matters: the statics go back first, or DailyGun would still be 1 and the loop
        // below would end at once. The new engine then drops the clock kept from the last case,
        // and the level is set before the scene loads so the first day already has its length.
        ResetAllGameState();
        NewEngine();
        GunUpgrade::Gunxnow = level;
        LoadScene("Sahne");
        int frames = 0;
        // The frame cap makes a clock that never ends its day fail the checks below and not hang
        // the run.
        while (GunveSaat::DailyGun == 0 && frames < 200 * 60) {
            engine->Frame(kFrame);
            ++frames;
        }
        const double elapsed = frames * static_cast<double>(kFrame);
        EXPECT_EQ(GunveSaat::DailyGun, 1);
        EXPECT_EQ(EPP::GetInt("KacinciGun"), 1);
        EXPECT_EQ(GunveSaat::maxSaat, length);
        EXPECT_GT(elapsed, length - 0.1) << "the day ended early";
        EXPECT_LT(elapsed, length + 0.2) << "the day ran long";
        EXPECT_EQ(GunveSaat::saat, 0.0f);
    }
}

TEST_F(ClockTest, EachDayStartIsSeenInExactlyOneFrame) {
    int seen = 0;
    onOffice = [&seen](ie::Node& root) { root.CreateChild("Probe")->AddBehaviour<DayStartProbe>(&seen); };
    GunUpgrade::Gunxnow = 4;
    LoadScene("Sahne");
    // With 40 s days the starts fall just after 40 s and 80 s. The extra second takes in the small
    // overrun of each day and stays far from the third start at 120 s.
    Wait(40.0 * 2 + 1.0); // two day starts
    EXPECT_EQ(GunveSaat::DailyGun, 2);
    EXPECT_EQ(seen, 2);
}

TEST_F(ClockTest, EarlyInTheDayTheClockStoresSecondTwo) {
    LoadScene("Sahne");
    Wait(0.9);
    // The default of -1 tells a key that was never written from a stored zero.
    EXPECT_EQ(EPP::GetInt("SaatKac", -1), -1);
    Wait(0.3);
    EXPECT_EQ(EPP::GetInt("SaatKac"), 2);
    EXPECT_TRUE(GameManager::oyunbasi);
}

TEST_F(ClockTest, ABoughtSpeedLevelAppliesFromTheNextDay) {
    LoadScene("Sahne");
    Wait(30);
    GunUpgrade::Gunxnow = 1;
    EXPECT_EQ(GunveSaat::maxSaat, 140.0f);
    // 30 + 111 = 141 s, just past the end of the 140 s day, so the new length has been taken up by
    // now.
    Wait(111);
    EXPECT_EQ(GunveSaat::DailyGun, 1);
    EXPECT_EQ(GunveSaat::maxSaat, 100.0f);
}

TEST_F(ClockTest, SecurityDecidesTheAttackCheck) {
    LoadScene("Sahne");
    struct Case {
        int security;
        int attacks; ///< expected number of the 200 checks that start an attack; -1: some but not all
    };
    // From 99 up every check is stopped, at 0 or below every one gets through, and 50 must give a
    // mix.
    for (Case c : {Case{99, 0}, Case{150, 0}, Case{0, 200}, Case{-20, 200}, Case{50, -1}}) {
        SCOPED_TRACE("security " + std::to_string(c.security));
        GameManager::Securityyuzdesi = c.security;
        int attacks = 0;
        for (int i = 0; i < 200; ++i) {
            // Both results are cleared each round, since the check leaves them set and an old
            // value would be counted again.
            GameManager::Hacked = false;
            infoManager::infoNum = 0;
            GunveSaat::hackday = 10;
            EPP::SetInt("HackDay", 10);
            GunveSaat::AttackCheck();
            // The counter is spent whether the attack starts or is stopped, both in memory and in
            // the save.
            EXPECT_EQ(GunveSaat::hackday, 0);
            EXPECT_EQ(EPP::GetInt("HackDay"), 0);
            if (GameManager::Hacked) {
                ++attacks;
            } else {
                EXPECT_EQ(infoManager::infoNum, 10) << "a stopped attack tells the player";
            }
        }
        if (c.attacks >= 0) {
            EXPECT_EQ(attacks, c.attacks);
        } else {
            // At 50 the count depends on the random draws, so only the two extremes are ruled out.
            EXPECT_TRUE(attacks > 0 && attacks < 200) << attacks;
        }
    }
}

TEST_F(ClockTest, AttackCheckWaitsForTenLevelUpsAnIdlePlayerAndTheOffice) {
    GameManager::Securityyuzdesi = 0;
    LoadScene("Sahne");
    GunveSaat::hackday = 9;
    Frames(3);
    EXPECT_FALSE(GameManager::Hacked);
    EXPECT_EQ(GunveSaat::hackday, 9);

    GunveSaat::hackday = 10;
    GameManager::isAlindimi = true; // a job is running
    Frames(3);
    EXPECT_FALSE(GameManager::Hacked);
    // The counter stays at 10 while the player is busy: the check is put off, not lost, and the
    // same 10 sets off the attack on the return to the office below.
    EXPECT_EQ(GunveSaat::hackday, 10);

    GameManager::isAlindimi = false;
    LoadScene("Mining"); // the clock runs here, but attacks are fought in the office
    // Shows that the clock does tick in this scene, so the missing attack can't be put down to a
    // stopped clock.
    const float before = GunveSaat::saat;
    Frames(30);
    EXPECT_GT(GunveSaat::saat, before);
    EXPECT_FALSE(GameManager::Hacked);
    EXPECT_EQ(GunveSaat::hackday, 10);

    LoadScene("Sahne");
    Frames(2);
    EXPECT_TRUE(GameManager::Hacked);
    EXPECT_EQ(GunveSaat::hackday, 0);
    EXPECT_EQ(EPP::GetInt("HackDay"), 0);

    // While the attack runs no other check is made.
    GunveSaat::hackday = 10;
    Frames(3);
    // A second check would have spent the counter back to 0.
    EXPECT_EQ(GunveSaat::hackday, 10);
}

TEST_F(ClockTest, TheClockStandsStillInTheBootAndFlowScenes) {
    LoadScene("Sahne");
    Wait(5);
    const float saat = GunveSaat::saat;
    LoadScene("Loading");
    Wait(3);
    EXPECT_EQ(GunveSaat::saat, saat);
    LoadScene("Sahne");
    Wait(1);
    EXPECT_GT(GunveSaat::saat, saat);
    // These names are only asked about, as the fixture registers no scenes for them.
    EXPECT_FALSE(GunveSaat::RunsIn("Hapishane"));
    EXPECT_FALSE(GunveSaat::RunsIn("BaloonReset"));
    EXPECT_FALSE(GunveSaat::RunsIn("StartOver"));
    EXPECT_TRUE(GunveSaat::RunsIn("Freelancers"));
}

TEST_F(ClockTest, OneClockIsKeptAcrossOfficeVisits) {
    LoadScene("Sahne");
    Frames(2);
    GunveSaat* first = GunveSaat::instance;
    ASSERT_NE(first, nullptr);
    LoadScene("Mining");
    Frames(2);
    LoadScene("Sahne");
    Frames(2);
    EXPECT_EQ(GunveSaat::instance, first);
    // The office builder adds a clock on each visit, so the kept nodes are counted too: an
    // unchanged instance pointer alone would not show a second clock.
    int clocks = 0;
    for (const auto& c : engine->persistentRoot().children())
        if (c->GetBehaviour<GunveSaat>() && !c->destroyed()) ++clocks;
    EXPECT_EQ(clocks, 1);
}

TEST_F(ClockTest, BtcIsCutBackToTheCeiling) {
    LoadScene("Sahne");
    // Both edges are tried: 1900000000 and -1500000000 stay as they are, while one step past
    // either gives 1900000000. A deeply negative total is thus treated like one that is too large.
    const std::pair<int, int> cases[] = {
        {1900000001, 1900000000}, {INT_MAX, 1900000000}, {-1500000001, 1900000000}, {INT_MIN, 1900000000},
        {1900000000, 1900000000}, {-1500000000, -1500000000}, {0, 0},
    };
    for (auto [held, after] : cases) {
        SCOPED_TRACE("BTC " + std::to_string(held));
        GameManager::_Crystal = held;
        EPP::SetInt("CRYSTAL", held);
        Frames(1);
        EXPECT_EQ(GameManager::_Crystal, after);
        EXPECT_EQ(EPP::GetInt("CRYSTAL"), after);
    }
}

TEST_F(ClockTest, RealTimeIsStampedAtTheDayStartAndTwiceInTheDay) {
    GunUpgrade::Gunxnow = 2; // 80 s days
    LoadScene("Sahne");
    auto stamp = [this] { return EPP::GetString("timesaved"); };
    auto now = [this] { return ie::FormatIsoUtc(clock.NowUtc()); };
    Wait(1.9);
    EXPECT_EQ(stamp(), "");
    Wait(0.2);
    EXPECT_EQ(stamp(), now());
    EXPECT_TRUE(TimeSave::checker1);

    // Moves real time ten minutes on without moving the day, so an old stamp can't match the
    // current time by chance.
    clock.Advance(600);
    Wait(40); // 42 s into the day
    EXPECT_NE(stamp(), now());
    // 2.1 + 40 + 7.2 = 49.3 s into the day.
    Wait(7.2); // past 49 s
    EXPECT_EQ(stamp(), now());
    EXPECT_TRUE(TimeSave::checker2);

    clock.Advance(600);
    while (GunveSaat::saat != 0.0f) engine->Frame(kFrame);
    EXPECT_EQ(stamp(), now()) << "the day start writes the stamp";
    // Both marks are cleared with the new day, so that its two stamps can be made again.
    EXPECT_FALSE(TimeSave::checker1);
    EXPECT_FALSE(TimeSave::checker2);
}

TEST_F(ClockTest, ExperienceAndTimeOfDayAreSavedEveryTenSeconds) {
    LoadScene("Sahne");
    double last = 0;
    // Each value differs from the one before, so its arrival in the store marks the moment of a
    // save. The wait gives up 12 s after the last save, and the gap must be 10 s.
    for (int exp : {123, 200, 321}) {
        SCOPED_TRACE(exp);
        GameManager::_Exp = exp;
        while (EPP::GetInt("Exp", -1) != exp && engine->timeExact() < last + 12) engine->Frame(kFrame);
        ASSERT_EQ(EPP::GetInt("Exp", -1), exp);
        EXPECT_NEAR(engine->timeExact() - last, 10.0, 0.05);
        EXPECT_EQ(EPP::GetInt("SaatKac"), static_cast<int>(GunveSaat::saat));
        last = engine->timeExact();
    }
}

TEST_F(ClockTest, DayClockShowsSecondsLeftAndTheSpeed) {
    onOffice = [](ie::Node& root) { BuildClock(root); };
    EPP::SetInt("ZmnTommy", 0);
    LoadScene("Sahne");
    Frames(1);
    ie::Node* left = engine->Find("SecondsLeft");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->As<ie::Label>()->text, "140");
    Wait(5.5);
    // About 134.5 s are left, and the second under way still counts as a whole one.
    EXPECT_EQ(left->As<ie::Label>()->text, "135");
    auto* bar = engine->Find("DayBar")->As<ie::Slider>();
    EXPECT_EQ(bar->maxValue, 140.0f);
    EXPECT_NEAR(bar->value(), GunveSaat::saat, 1e-4);
    EXPECT_EQ(engine->FindPath("DaySpeedButton/Text")->As<ie::Label>()->text, "1x");

    const char* texts[] = {"1x", "2x", "3x", "4x", "5x"};
    for (int level = 0; level <= 4; ++level) EXPECT_EQ(GunXText::TextFor(level), texts[level]);
    // Levels outside 0 to 4 take the text of the nearest end.
    EXPECT_EQ(GunXText::TextFor(-3), "1x");
    EXPECT_EQ(GunXText::TextFor(9), "5x");
}

TEST_F(ClockTest, TamperedSpeedLevelsGetTheNearestDayLength) {
    EXPECT_EQ(GunveSaat::DayLength(-1), 140.0f);
    // The extreme ints would show up any arithmetic done on the level before it is brought into
    // range.
    EXPECT_EQ(GunveSaat::DayLength(INT_MIN), 140.0f);
    EXPECT_EQ(GunveSaat::DayLength(5), 40.0f);
    EXPECT_EQ(GunveSaat::DayLength(INT_MAX), 40.0f);
}

TEST_F(ClockTest, ALeftoverClockAfterAStateResetNeitherTicksNorLevels) {
    LoadScene("Sahne");
    engine->Frame(kFrame);
    ResetAllGameState(); // a new run on the same engine: the old clock node is still kept
    LoadScene("Mining");
    LoadScene("Sahne"); // makes a fresh clock
    engine->Frame(kFrame);
    ASSERT_NE(GunveSaat::instance, nullptr);
    const float start = GunveSaat::saat;
    Wait(1.0);
    // Two ticking clocks would have added about 2 s here.
    EXPECT_NEAR(GunveSaat::saat - start, 1.0f, 0.02f) << "time counts once";

    GameManager::_Exp = GameManager::_MaxExp + 1;
    engine->Frame(kFrame);
    ASSERT_EQ(GameManager::_Level, 2);
    Wait(1.0);
    // This second overflow comes about 1 s after the first level-up and is checked 1 s later,
    // still inside the 3.2 s wait. A leftover clock with a wait of its own could raise the level
    // to 3.
    GameManager::_Exp = GameManager::_MaxExp + 1;
    Wait(1.0);
    EXPECT_EQ(GameManager::_Level, 2) << "one level per 3.2 s, whatever copies exist";
}

TEST_F(ClockTest, TheMailBoosterAddsToTapsForItsTimeThenEnds) {
    LoadScene("Sahne");
    // Level 5 makes the expected bonus 10 + 2 * 5 = 20 taps.
    GameManager::_Level = 5;
    Wait(1);
    EXPECT_EQ(GunveSaat::MailBoosterSpeed, 0);

    // The shop starts it.
    GunveSaat::MailBoosterActive = true;
    GunveSaat::MailBoosterTime = 0.0f;
    Wait(1);
    EXPECT_EQ(GunveSaat::MailBoosterSpeed, 10 + 2 * 5);
    EXPECT_NEAR(GunveSaat::MailBoosterTime, 1.0f, 0.02f);

    // It stands still with the clock (the jail) and goes on afterwards.
    LoadScene("Loading");
    Wait(50);
    EXPECT_NEAR(GunveSaat::MailBoosterTime, 1.0f, 0.05f);
    LoadScene("Sahne");
    // 1 + 118.5 = 119.5 s, just short of the booster's 120 s; the next second takes it past the
    // end.
    Wait(118.5);
    EXPECT_TRUE(GunveSaat::MailBoosterActive);
    Wait(1);
    EXPECT_FALSE(GunveSaat::MailBoosterActive);
    EXPECT_EQ(GunveSaat::MailBoosterSpeed, 0);
    EXPECT_EQ(GunveSaat::MailBoosterTime, 0.0f);
}
