// The job board in the real office: the adverts' rolls and texts, the three-application
// limit, the replacement of a taken advert and the count label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "kit/BackgroundAktif.h"
#include "mail/Tekil_ilan.h"
#include "mail/ilanManager.h"
#include "training/player_fixture.h"

using player_test::EPP;
using player_test::PlayerTest;

namespace {

// Opens the job board from the office and checks the adverts' rolled values, their labels and the
// stored application count that enables the apply buttons. OpenBoard comes first, since it loads
// the scene and runs the frame in which the adverts roll. Adverts then lists the live ones in
// child order and Apply presses one through its button. An application raises the count and marks
// the advert taken, and two seconds later a new advert replaces it, so pointers gathered earlier
// do not outlive that moment.
class JobBoard : public PlayerTest {
protected:
    void OpenBoard() {
        Load("Sahne");
        Tap("JobBoardButton");
        ASSERT_TRUE(engine->FindAny("JobBoard")->activeInHierarchy());
        Frames(1); // the adverts roll in their first frame
    }

    ie::Node* Manager() { return engine->FindAny("ilanManager"); }
    // Skips children already marked destroyed, which can still be in the list. Call it again after
    // time has passed, since a replaced advert's pointer is no longer valid.
    std::vector<Tekil_ilan*> Adverts() {
        std::vector<Tekil_ilan*> out;
        for (auto& c : Manager()->children())
            if (!c->destroyed())
                if (auto* a = c->GetBehaviour<Tekil_ilan>()) out.push_back(a);
        return out;
    }
    void Apply(Tekil_ilan* advert) {
        std::string why;
        // Child 4 is the apply button. Tapping it fails the test when the button is disabled, so
        // this helper suits only adverts that can still be applied for.
        ASSERT_TRUE(engine->Tap(advert->node()->child(4), &why)) << why;
        Frames(1);
    }
};

TEST(AdvertFee, LevelTimesHundredThirdsPlusTwiceLuckTimesLevel) {
    // The third is cut to a whole number before the luck part is added: level 1, luck 1 gives 100
    // / 3 = 33, plus 2 x 1 x 1, so 35. Level 10, luck 20 gives 333 + 400 = 733.
    const struct {
        int level, luck, fee;
    } cases[] = {{3, 50, 400}, {1, 1, 35}, {1, 99, 231}, {10, 20, 333 + 400}, {50000, 99, Tekil_ilan::Fee(50000, 99)}};
    for (const auto& c : cases) EXPECT_EQ(Tekil_ilan::Fee(c.level, c.luck), c.fee) << c.level << " " << c.luck;
    EXPECT_EQ(Tekil_ilan::Fee(50000, 99), 1666666 + 9900000);
}

TEST_F(JobBoard, TenAdvertsWithTheirRollsInTheStatedChildOrder) {
    // Set before the board opens, because the adverts take the level into their fee and label when
    // they roll.
    GameManager::_Level = 3;
    OpenBoard();
    auto adverts = Adverts();
    ASSERT_EQ(adverts.size(), 10u);
    EXPECT_TRUE(ilanManager::ilkilanlar);
    EXPECT_FLOAT_EQ(Manager()->size.y, 10 * ilanManager::kRowHeight);
    // The values are random, so the rolls are checked against their ranges and everything derived
    // is worked out again from the advert's own roll.
    for (Tekil_ilan* a : adverts) {
        // The child order is a contract of the advert's node: title, days, level, fee, apply
        // button, taken marker.
        ie::Node* n = a->node();
        EXPECT_GE(a->sanspayi, 1);
        EXPECT_LE(a->sanspayi, 99);
        EXPECT_GE(a->baslik, 1);
        EXPECT_LE(a->baslik, 8);
        // The range of days shifts with luck by whole twenties: luck 50 adds 2, giving 3 to 8
        // days, and luck 99 adds 4, giving 5 to 10.
        EXPECT_GE(a->gunler, 1 + a->sanspayi / 20);
        EXPECT_LE(a->gunler, 6 + a->sanspayi / 20);
        EXPECT_EQ(a->parasi, Tekil_ilan::Fee(3, a->sanspayi));
        EXPECT_EQ(n->child(0)->As<ie::Label>()->text, Tekil_ilan::Title(a->baslik, 1));
        EXPECT_EQ(n->child(1)->As<ie::Label>()->text, std::to_string(a->gunler) + " Days");
        EXPECT_EQ(n->child(2)->As<ie::Label>()->text, "Level 3");
        EXPECT_EQ(n->child(3)->As<ie::Label>()->text, "$" + std::to_string(a->parasi));
        EXPECT_NE(n->child(4)->As<ie::Button>(), nullptr);
        EXPECT_FALSE(n->child(5)->activeSelf()) << "the taken marker waits for an application";
    }
    EXPECT_EQ(Tekil_ilan::Title(1, 1), "PHP Developer");
    EXPECT_EQ(Tekil_ilan::Title(8, 1), "2D Designer");
    // The limit stands first and the open applications second.
    EXPECT_EQ(LabelText("BasvuruText"), "Job applications : 3/0");
}

TEST_F(JobBoard, ThreeOpenApplicationsDisableEveryApplyButton) {
    OpenBoard();
    auto adverts = Adverts();
    // The three presses take one frame each, well short of the two seconds after which a taken
    // advert goes, so the pointers stay valid for the checks below.
    for (int i = 0; i < 3; ++i) Apply(adverts[static_cast<size_t>(i)]);
    // Each application counts twice in the store, as open and as total, and both have a static
    // that must keep step.
    EXPECT_EQ(EPP::GetInt("YapilanAnlikBasvuru"), 3);
    EXPECT_EQ(EPP::GetInt("YapilanToplamBasvuru"), 3);
    EXPECT_EQ(GameManager::_Basvurulan_is, 3);
    EXPECT_EQ(ilanManager::yapilanbasvuru, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(adverts[static_cast<size_t>(i)]->taken);
        EXPECT_TRUE(adverts[static_cast<size_t>(i)]->node()->child(5)->activeSelf());
    }
    for (size_t i = 3; i < adverts.size(); ++i)
        EXPECT_FALSE(adverts[i]->node()->child(4)->As<ie::Button>()->interactable) << i;
    // A fourth press does nothing even if it reached the handler.
    adverts[5]->Apply();
    // The handler is called directly because a disabled button cannot be tapped; it has to check
    // the limit itself.
    EXPECT_FALSE(adverts[5]->taken);
    EXPECT_EQ(EPP::GetInt("YapilanAnlikBasvuru"), 3);
    EXPECT_EQ(LabelText("BasvuruText"), "Job applications : 3/3");
}

TEST_F(JobBoard, ATakenAdvertMakesWayForANewOneTwoSecondsLater) {
    OpenBoard();
    Tekil_ilan* first = Adverts()[0];
    // Kept only to compare addresses. The node may be gone after the replacement, so it is not
    // dereferenced.
    ie::Node* firstNode = first->node();
    Apply(first);
    // The two waits enclose the two-second mark: 1.9 s is just before it, and 0.2 s more is just
    // past it.
    Wait(1.9);
    EXPECT_EQ(Adverts()[0]->node(), firstNode) << "still there before 2 s";
    Wait(0.2);
    auto adverts = Adverts();
    ASSERT_EQ(adverts.size(), 10u);
    for (Tekil_ilan* a : adverts) EXPECT_NE(a->node(), firstNode);
    // The new advert joins at the end of the list, so the last one must be free to apply for.
    EXPECT_FALSE(adverts.back()->taken);
    EXPECT_FLOAT_EQ(Manager()->size.y, 10 * ilanManager::kRowHeight);
    // Stacked without gaps.
    for (size_t i = 0; i < adverts.size(); ++i)
        EXPECT_FLOAT_EQ(adverts[i]->node()->pos.y, static_cast<float>(i) * ilanManager::kRowHeight);
}

TEST_F(JobBoard, ClosingTheBoardDoesNotLeaveATakenAdvertBehind) {
    OpenBoard();
    Apply(Adverts()[2]);
    Tap("JobBoardClose");
    // Longer than the two-second delay, so the replacement falls due while the board is hidden.
    Wait(3);
    Tap("JobBoardButton");
    Frames(2);
    auto adverts = Adverts();
    ASSERT_EQ(adverts.size(), 10u);
    for (Tekil_ilan* a : adverts) EXPECT_FALSE(a->taken);
}

TEST_F(JobBoard, TheStoredCountDecidesTheButtonsAndIsRepairedBelowZero) {
    OpenBoard();
    auto adverts = Adverts();
    // The count is written straight to the store, so the buttons and the label are tested without
    // any application. The list of adverts stays valid because none is taken.
    const struct {
        int stored;
        bool enabled;
        const char* label;
    } cases[] = {{3, false, "Job applications : 3/3"}, // three mails arrived in a fresh save
                 {2, true, "Job applications : 3/2"},
                 {0, true, "Job applications : 3/0"}, // a mail job was accepted with no applications
                 {-4, true, "Job applications : 3/0"}};
    for (const auto& c : cases) {
        EPP::SetInt("YapilanAnlikBasvuru", c.stored);
        Frames(1);
        for (Tekil_ilan* a : adverts) EXPECT_EQ(a->node()->child(4)->As<ie::Button>()->interactable, c.enabled) << c.stored;
        EXPECT_EQ(LabelText("BasvuruText"), c.label) << c.stored;
    }
    // Follows the last case, where -4 was stored: the label showing 0 is not enough, the key
    // itself must be corrected.
    EXPECT_EQ(EPP::GetInt("YapilanAnlikBasvuru"), 0) << "a count below 0 is saved as 0";
}

TEST_F(JobBoard, ALaterVisitInTheSameRunStillHasAdverts) {
    OpenBoard();
    ASSERT_EQ(Adverts().size(), 10u);
    // Unlike Restart, Load does not call ResetAllGameState, so the second visit meets the statics
    // left by the first and must still fill the board.
    Load("Sahne"); // the office is built anew
    Tap("JobBoardButton");
    Frames(1);
    EXPECT_EQ(Adverts().size(), 10u);
}

TEST_F(JobBoard, TheButtonHidesWhileAnotherPanelDimsTheOffice) {
    Load("Sahne");
    EXPECT_TRUE(CanTap("JobBoardButton"));
    // Only the flag is set, with no panel open, which shows that the button follows the flag
    // alone.
    BackgroundAktif::Aktif = true;
    Frames(1);
    EXPECT_FALSE(engine->FindAny("JobBoardButton")->activeInHierarchy());
    BackgroundAktif::Aktif = false;
    Frames(1);
    EXPECT_TRUE(CanTap("JobBoardButton"));
}

TEST_F(JobBoard, GivesWayToAPanelOrTheInboxOpenedOverIt) {
    OpenBoard();
    Tap("BottomButtons/2");
    Frames(1);
    EXPECT_FALSE(engine->FindAny("JobBoard")->activeSelf());
    EXPECT_TRUE(engine->FindAny("Egitimler")->activeSelf());

    Tap("EgitimlerClose");
    GameManager::inboxopened = true; // left set by an accepted mail: no reason to close
    Tap("JobBoardButton");
    Frames(2);
    ASSERT_TRUE(engine->FindAny("JobBoard")->activeSelf());
    EXPECT_FALSE(engine->FindAny("Egitimler")->activeSelf()) << "opening the board closes the courses";
    // The board closes when the flag rises, not while it is set. It needs a frame that sees false
    // before the change to true, or there would be no rise to notice.
    GameManager::inboxopened = false;
    Frames(1);
    GameManager::inboxopened = true; // the mail button opened the inbox
    Frames(1);
    EXPECT_FALSE(engine->FindAny("JobBoard")->activeSelf());
}

TEST_F(JobBoard, TextsFollowTheLanguage) {
    EPP::SetInt("OyunailkGirismi", 1); // past the first start, the stored language counts
    EPP::SetInt("Dilimiz", 3);
    GameManager::_Level = 2;
    // The language and the level are both in place before this call, because the adverts write
    // their texts when they roll.
    OpenBoard();
    EXPECT_EQ(LabelText("BasvuruText"), "iş başvurusu : 3/0");
    Tekil_ilan* a = Adverts()[0];
    EXPECT_EQ(a->node()->child(2)->As<ie::Label>()->text, "Seviye 2");
    EXPECT_EQ(a->node()->child(1)->As<ie::Label>()->text, std::to_string(a->gunler) + " Gün");
}

} // namespace
