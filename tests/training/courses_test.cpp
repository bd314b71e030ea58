// The courses panel in the real office: prices, refusals, the purchase's keys, the labels,
// and the course worked off at the desk raising its skill for the next tap.
#include <gtest/gtest.h>

#include <string>

#include "base/Player.h"
#include "base/arith.h"
#include "core/GameManager.h"
#include "core/infoManager.h"
#include "kit/BackgroundAktif.h"
#include "mail/EgitimSatilAl.h"
#include "mail/GameDevEgitimButton.h"
#include "training/player_fixture.h"

using player_test::EPP;
using player_test::PlayerTest;

namespace {

// Drives the courses panel with taps in the "Sahne" scene and compares the card labels, the
// GameManager statics and the stored keys after each step that matters. Tests seed money, skills
// or language before OpenOffice, because Load commits the store and then builds the scene from it.
// OpenCourses follows, Press buys by card index, and WorkOff taps the desk until the bought course
// ends. The price formula is checked apart, without a scene.
class Courses : public PlayerTest {
protected:
    void OpenOffice() { Load("Sahne"); }

    // An ASSERT in a helper leaves only the helper, so after a failure here the calling test still
    // goes on and may report more.
    void OpenCourses() {
        Tap("BottomButtons/2");
        ASSERT_TRUE(Panel()->activeInHierarchy()) << "the training button did not open the courses";
    }

    ie::Node* Panel() { return engine->FindAny("Egitimler"); }
    // Cards are addressed by child position, so the panel's first kCourseCount children must stay
    // the cards in course order; the skills strip lives under the same panel.
    ie::Node* Card(int i) { return Panel()->child(static_cast<size_t>(i)); }
    // Gives null when the child has no such behaviour. The table test asserts this for every card,
    // the other tests dereference the result at once.
    GameDevEgitimButton* Course(int i) { return Card(i)->GetBehaviour<GameDevEgitimButton>(); }

    // Taps through the engine instead of calling the handler, so a card that cannot be tapped
    // fails with the engine's reason. The frame afterwards lets the panel react.
    void Press(int i) {
        std::string why;
        ASSERT_TRUE(engine->Tap(Card(i), &why)) << why;
        Frames(1);
    }

    // Taps the desk until the task in progress is over (at most `limit` taps).
    int WorkOff(int limit = 5000) {
        // Reaching the limit returns like a finished task, so a caller has to check isAlindimi
        // afterwards. The limit keeps a course that never ends from hanging the run.
        int taps = 0;
        while (GameManager::isAlindimi && taps < limit) {
            GameManager::current->TouchScreen();
            Frames(1);
            ++taps;
        }
        return taps;
    }
};

TEST(CoursePrice, GrowsWithTheSquareOfTheLevelIn32Bits) {
    // The price is 450 x level x level: level 4 gives 450 x 16 = 7200. At level 3000 the product
    // is 4050000000, which wraps to -244967296; the expected value is multiplied in 64 bits so
    // that only Wrap32 cuts it.
    const struct {
        int level, price;
    } cases[] = {{1, 450}, {2, 1800}, {3, 4050}, {4, 7200}, {5, 11250}, {100, 4500000},
                 {3000, Wrap32(int64_t{450} * 3000 * 3000)}}; // past the 32-bit range it wraps
    for (const auto& c : cases) EXPECT_EQ(CoursePrice(c.level), c.price) << c.level;
}

TEST_F(Courses, TheSevenCardsFollowTheCourseTableAndShowLevelGainAndPlainPrice) {
    // Written before the office loads so that one card starts above level 1: class 5 costs 450 x
    // 25 = 11250, the price expected on card 3.
    EPP::SetInt("DesignSkillEgitimNumarasi", 5);
    OpenOffice();
    OpenCourses();
    const char* keys[] = {"GameDevSkill",    "WebDesignSkill", "ModellingSkill", "DesignSkill",
                          "ManagementSkill", "MarketingSkill", "HackSkill"};
    for (int i = 0; i < kCourseCount; ++i) {
        ASSERT_NE(Course(i), nullptr) << i;
        EXPECT_EQ(Course(i)->SkillName, keys[i]) << i;
    }
    EXPECT_EQ(Course(0)->Tittle->text, "Game Develop Class 1");
    EXPECT_EQ(Course(0)->Skill->text, "+2 Game Develop");
    EXPECT_EQ(Course(0)->Price->text, "$450");
    EXPECT_EQ(Course(3)->Tittle->text, "2D Design Class 5");
    EXPECT_EQ(Course(3)->Price->text, "$11250"); // not grouped with dots
    EXPECT_EQ(Course(6)->Tittle->text, "White Hack Class 1");
    // A level never written reads 0 and is written as 1 the first time its card shows.
    EXPECT_EQ(EPP::GetInt("WebDesignSkillEgitimNumarasi"), 1);
    EXPECT_TRUE(EPP::HasKey("HackSkillEgitimNumarasi"));
}

TEST_F(Courses, AFirstCourseCosts450AndTheNext1800EvenAfterACancel) {
    GameManager::_Para = 10000;
    OpenOffice();
    OpenCourses();
    Press(0);
    EXPECT_DOUBLE_EQ(GameManager::_Para, 9550);
    EXPECT_EQ(EPP::GetString("YeniPara"), "9550");
    EXPECT_EQ(EPP::GetString("EgitimTipi"), "GameDevSkill");
    // Two numbers move apart here: EgitimNumarasi holds the class being taken (1), while the
    // skill's own key already holds the next one to sell (2).
    EXPECT_EQ(EPP::GetInt("EgitimNumarasi"), 1);
    EXPECT_EQ(EPP::GetInt("SonEgitimFiyati"), 450);
    EXPECT_EQ(EPP::GetInt("GameDevSkillEgitimNumarasi"), 2);
    EXPECT_EQ(EPP::GetString("SonBaslik"), "Game Develop Class 1");
    EXPECT_TRUE(GameManager::isAlindimi);
    EXPECT_TRUE(GameManager::EgitimYapiliyor);
    EXPECT_EQ(EPP::GetInt("isAlindimi"), 1);
    EXPECT_EQ(EPP::GetInt("EgitimYapiliyor"), 1);
    EXPECT_FALSE(Panel()->activeSelf()) << "a purchase closes the panel";
    EXPECT_FALSE(BackgroundAktif::Aktif);

    GameManager::current->CancelJob(); // nothing is refunded, the level stays spent
    Frames(1);
    // A task still running would make the second purchase be refused, so the test stops here if
    // the cancel did not end it.
    ASSERT_FALSE(GameManager::isAlindimi);
    OpenCourses();
    EXPECT_EQ(Course(0)->Tittle->text, "Game Develop Class 2");
    EXPECT_EQ(Course(0)->Price->text, "$1800");
    Press(0);
    // The second class costs 450 x 2 x 2 = 1800, leaving 7750; a refund on cancel would leave
    // 8200.
    EXPECT_DOUBLE_EQ(GameManager::_Para, 9550 - 1800);
    EXPECT_EQ(EPP::GetInt("SonEgitimFiyati"), 1800);
    EXPECT_EQ(EPP::GetInt("EgitimNumarasi"), 2);
    EXPECT_EQ(EPP::GetString("SonBaslik"), "Game Develop Class 2");
    EXPECT_EQ(EPP::GetInt("GameDevSkillEgitimNumarasi"), 3);
}

TEST_F(Courses, MoneyMustExceedThePrice) {
    // The comparison is strict: exactly 450 does not buy a 450 course, while 450.5 does and leaves
    // 0.5.
    const struct {
        double money;
        bool bought;
    } cases[] = {{449, false}, {450, false}, {450.5, true}, {451, true}};
    for (const auto& c : cases) {
        // Without an empty store the 450.5 case would leave the level at 2, and 451 would then be
        // measured against a price of 1800 and refused.
        store.DeleteAll();
        NewRun();
        GameManager::_Para = c.money;
        OpenOffice();
        OpenCourses();
        // Cleared just before the press, so the number read below can only come from this refusal.
        infoManager::infoNum = 0;
        Press(0);
        EXPECT_EQ(GameManager::isAlindimi, c.bought) << c.money;
        if (c.bought) {
            EXPECT_DOUBLE_EQ(GameManager::_Para, c.money - 450) << c.money;
            continue;
        }
        // Refused: nothing changes but the toast, and the panel stays open.
        EXPECT_EQ(infoManager::infoNum, 7) << c.money;
        EXPECT_DOUBLE_EQ(GameManager::_Para, c.money);
        // The level is 1 and not absent, because showing the card has already written it.
        EXPECT_EQ(EPP::GetInt("GameDevSkillEgitimNumarasi"), 1);
        EXPECT_FALSE(EPP::HasKey("SonEgitimFiyati"));
        EXPECT_FALSE(EPP::HasKey("EgitimTipi"));
        EXPECT_TRUE(Panel()->activeSelf());
    }
}

TEST_F(Courses, ACourseWaitsUntilTheTaskInProgressIsDone) {
    GameManager::_Para = 10000;
    // The running job is put in both the statics and the store, so the two agree when the office
    // loads.
    GameManager::isAlindimi = GameManager::EmailAlindimi = true; // a mail job runs
    EPP::SetInt("isAlindimi", 1);
    EPP::SetInt("EmailAlindimi", 1);
    OpenOffice();
    OpenCourses();
    infoManager::infoNum = 0;
    Press(4);
    // 10000 is far more than the 450 asked, so only the running task can refuse. Its number, 19,
    // differs from the 7 shown for too little money.
    EXPECT_EQ(infoManager::infoNum, 19);
    EXPECT_DOUBLE_EQ(GameManager::_Para, 10000);
    EXPECT_FALSE(GameManager::EgitimYapiliyor);
    EXPECT_EQ(EPP::GetInt("ManagementSkillEgitimNumarasi"), 1);
    EXPECT_TRUE(Panel()->activeSelf());
}

TEST_F(Courses, AFinishedCourseRaisesItsSkillByTwoForTheNextTap) {
    GameManager::_Para = 5000;
    // The skill is seeded in the store and in the static alike, since both are expected to go from
    // 4 to 6.
    EPP::SetInt("DesignSkill", 4);
    Player::DesignSkill = 4;
    OpenOffice();
    OpenCourses();
    Press(3); // 2D design, level 1: a bar of 1 x (450 / 3) = 150
    ASSERT_TRUE(GameManager::EgitimYapiliyor);
    // Progress is compared as a difference, so the counter's starting value does not matter.
    const int first = GameManager::current->artici;
    GameManager::current->TouchScreen();
    EXPECT_EQ(GameManager::current->artici - first, GameManager::TouchPoint + Player::charspeed)
        << "a training tap adds tap power and character speed only";
    WorkOff();
    ASSERT_FALSE(GameManager::isAlindimi) << "the course never finished";
    EXPECT_EQ(infoManager::infoNum, 15);
    EXPECT_EQ(EPP::GetInt("DesignSkill"), 6);
    EXPECT_EQ(Player::DesignSkill, 6);
    EXPECT_FALSE(GameManager::EgitimYapiliyor);

    // A 2D design job (category 2) now gains tap power + character speed + the new skill.
    EPP::SetInt("MailType", 2);
    EPP::SetInt("SonisUniti", 100000);
    // Setting the flags by hand takes the place of accepting a mail, so the next tap counts as
    // work on a mail job.
    GameManager::isAlindimi = GameManager::EmailAlindimi = true;
    const int before = GameManager::current->artici;
    GameManager::current->TouchScreen();
    // The 6 is the seeded 4 plus the course's 2; a tap still using the old skill would gain two
    // less.
    EXPECT_EQ(GameManager::current->artici - before, GameManager::TouchPoint + Player::charspeed + 6);

    // The skills strip shows the stored value when the panel opens again.
    GameManager::isAlindimi = GameManager::EmailAlindimi = false;
    OpenCourses();
    EXPECT_EQ(LabelText("Egitimler/ActiveSkills/DesignSkill/Value"), "6");
}

TEST_F(Courses, CourseNamesFollowTheLanguage) {
    EPP::SetInt("OyunailkGirismi", 1); // past the first start, the stored language counts
    EPP::SetInt("Dilimiz", 2);
    GameManager::_Para = 5000;
    OpenOffice();
    OpenCourses();
    EXPECT_EQ(Course(0)->Tittle->text, "Курс разработки игр 1");
    EXPECT_EQ(Course(0)->Skill->text, "+2 Разработка игр");
    Press(0);
    // The title is stored as translated text, in the language of the moment of purchase.
    EXPECT_EQ(EPP::GetString("SonBaslik"), "Курс разработки игр 1");
}

TEST_F(Courses, TheCloseButtonHidesThePanelAndTheDim) {
    OpenOffice();
    OpenCourses();
    Tap("EgitimlerClose");
    EXPECT_FALSE(Panel()->activeSelf());
    // The dim flag has to fall together with the panel, because the job board button stays hidden
    // while it is set.
    EXPECT_FALSE(BackgroundAktif::Aktif);
}

} // namespace
