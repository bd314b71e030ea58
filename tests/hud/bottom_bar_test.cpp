// The bottom bar: the nine buttons in the guides' order, where each one leads, the inbox
// count and arrows, the dim layer and the close buttons.
#include <gtest/gtest.h>

#include "hud/hud_fixture.h"
#include "kit/BackgroundAktif.h"
#include "kit/ui_kit.h"
#include "mail/Emailinbox.h"
#include "ui/BottomButtons.h"
#include "ui/CloseButton.h"
#include "ui/bottom_bar_view.h"

namespace hud_test {
namespace {

using BB = BottomButtons;

// The tests of Bar run on the real office, those of Inbox on a small scene built in SetUp. Buttons
// that open a panel also raise the shared static BackgroundAktif::Aktif, and the dim layer's
// Overlay follows that flag, so tests run a frame before they look at the Overlay. The arrows move
// BottomButtons::emailnum through the mails under the Email node. A close button hides its own
// panel and clears the flag.
class Bar : public HudTest {
protected:
    BB* bar() { return BB::Find(); }
};

TEST_F(Bar, NineButtonsInTheGuidesOrder) {
    OpenOffice();
    ie::Node* buttons = Node("BottomButtons");
    ASSERT_NE(buttons, nullptr);
    const char* names[] = {"MailButton", "FreelancersButton", "TrainingButton", "MiningButton", "MapButton",
                           "ShopButton", "GamesButton", "LlamaButton", "ScoresButton"};
    // A wrong count ends the test here, before the loop asks for a child that does not exist.
    ASSERT_EQ(buttons->childCount(), std::size(names)) << "the guides address the buttons by position";
    for (size_t i = 0; i < std::size(names); ++i) {
        ie::Node* b = buttons->child(i);
        EXPECT_EQ(b->name(), names[i]);
        ASSERT_NE(b->As<ie::Button>(), nullptr) << names[i];
        // Every caption fits its button (the guides' bubbles point at them).
        ie::Node* caption = b->FindChild("Caption");
        ASSERT_NE(caption, nullptr);
        EXPECT_FALSE(caption->As<ie::Label>()->text.empty()) << names[i];
    }
    // The bar lies in the lowest band of the canvas, inside it.
    ie::RectF r = buttons->WorldRect();
    // The canvas is 720 by 1280 with y growing downward, so the bar's top edge may lie no higher
    // than 1280 less its height, with one unit of slack.
    EXPECT_GE(r.y, 1280 - ui::kBottomBarHeight - 1);
    for (size_t i = 0; i < buttons->childCount(); ++i) {
        ie::RectF b = buttons->child(i)->WorldRect();
        EXPECT_GE(b.x, 0);
        EXPECT_LE(b.x + b.w, 720);
        EXPECT_LE(b.y + b.h, 1280);
    }
}

TEST_F(Bar, ScreenButtonsLoadTheirScenesWithAClick) {
    // The numbers are positions in the bar. 0, 2, 7 and 8 are left out, because they open the
    // inbox or a panel over the office and load no scene.
    struct Case {
        int button;
        const char* scene;
    } cases[] = {{1, "Freelancers"}, {3, "Mining"}, {4, "Map"}, {5, "eShop"}, {6, "Games"}};
    for (const Case& c : cases) {
        OpenOffice();
        // Clicks() is a running total, so the tests compare it with the count taken just before
        // the tap.
        int clicks = Clicks();
        Tap(("BottomButtons/" + std::to_string(c.button)).c_str());
        Frames(1);
        EXPECT_EQ(engine->sceneName(), c.scene) << "button " << c.button;
        EXPECT_GT(Clicks(), clicks) << "button " << c.button << " plays the click";
    }
}

TEST_F(Bar, ShopButtonMarksTheShopSeenAndTheMarkerGoes) {
    OpenOffice();
    EXPECT_TRUE(Shown("ShopNew"));
    Tap("BottomButtons/5");
    EXPECT_EQ(EPP::GetInt("shoptiklandi"), 1);
    // A new visit to the office shows that the stored mark keeps the marker away, not just the
    // tap.
    engine->LoadSceneNow("Sahne");
    Frames(2);
    EXPECT_FALSE(Shown("ShopNew"));
}

TEST_F(Bar, StudioScreensSaveTheClockAndExperience) {
    OpenOffice();
    // Set in memory only; finding 321 in the store afterwards proves that leaving through
    // Createapp wrote it.
    GameManager::_Exp = 321;
    bar()->Createapp();
    Frames(1);
    EXPECT_EQ(engine->sceneName(), "CreateGames");
    EXPECT_EQ(EPP::GetInt("Exp"), 321);
}

TEST_F(Bar, PanelButtonsOpenTheirPanelsAndDim) {
    struct Case {
        int button;
        const char* panel;
    } cases[] = {{2, "Egitimler"}, {7, "LlamaGiftPanel"}, {8, "LeaderBoard"}};
    for (const Case& c : cases) {
        OpenOffice();
        ie::Node* panel = Node(c.panel);
        if (!panel) {
            // Reported without ending the test, so a missing panel does not keep the other cases
            // from running.
            ADD_FAILURE() << "no panel " << c.panel << " in the office";
            continue;
        }
        EXPECT_FALSE(panel->activeSelf()) << c.panel << " starts hidden";
        Tap(("BottomButtons/" + std::to_string(c.button)).c_str());
        EXPECT_TRUE(panel->activeSelf()) << c.panel;
        EXPECT_TRUE(BackgroundAktif::Aktif) << c.panel;
        Frames(1);
        EXPECT_TRUE(Shown("Overlay")) << "the dim layer follows the flag";
        EXPECT_EQ(engine->sceneName(), "Sahne");
    }
}

TEST_F(Bar, TrainingAndLeaderboardReplaceEachOther) {
    OpenOffice();
    ie::Node* training = Node("Egitimler");
    ie::Node* board = Node("LeaderBoard");
    ASSERT_NE(training, nullptr);
    ASSERT_NE(board, nullptr);
    bar()->EgitimlerPage();
    bar()->LeaderBoardPage();
    EXPECT_TRUE(board->activeSelf());
    EXPECT_FALSE(training->activeSelf());
    // Going back the other way shows that each of the two panels hides the other.
    bar()->EgitimlerPage();
    EXPECT_TRUE(training->activeSelf());
    EXPECT_FALSE(board->activeSelf());
}

TEST_F(Bar, MenuGearOpensTheSettings) {
    OpenOffice();
    ie::Node* menu = Node("Menu");
    ASSERT_NE(menu, nullptr);
    Tap("MenuGear");
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_TRUE(BackgroundAktif::Aktif);
}

TEST_F(Bar, InboxCountIsJobsSpamAndHackerMails) {
    OpenOffice();
    Emailinbox::isSayisi = 3;
    Emailinbox::SpamSayisi = 1;
    Emailinbox::HackSayisi = 1;
    Frames(1);
    // 3 + 1 + 1: the three counters are added and shown as one number.
    EXPECT_EQ(BB::shownInbox, "5");
    EXPECT_EQ(LabelText("Count"), "5");
    EXPECT_TRUE(Shown("InboxBadge"));
    Emailinbox::isSayisi = Emailinbox::SpamSayisi = Emailinbox::HackSayisi = 0;
    Frames(1);
    EXPECT_EQ(BB::shownInbox, "0");
    EXPECT_FALSE(Shown("InboxBadge")) << "an empty inbox shows no badge";
    // Counts near the top of the range never overflow the sum.
    Emailinbox::isSayisi = 2147483647;
    Emailinbox::SpamSayisi = 1;
    // 2147483647 is the largest 32-bit int, so a plain int sum with the 1 would overflow. The
    // count has to stop at that maximum instead.
    EXPECT_EQ(BB::InboxCount(), 2147483647);
}

TEST_F(Bar, TimerButtonDoesNothingAtTheTopDaySpeed) {
    OpenOffice();
    // The refusing case comes first, while the flag is still down. After the other case it would
    // already be up, and the check would say nothing about this call.
    EPP::SetInt("ZmnTommy", 3);
    bar()->TimerOpen();
    EXPECT_FALSE(BackgroundAktif::Aktif);
    EPP::SetInt("ZmnTommy", 1);
    bar()->TimerOpen();
    EXPECT_TRUE(BackgroundAktif::Aktif);
}

// The arrows and the close buttons, on a small scene of their own: a bar, the dim layer and
// an inbox of three plain mail panels.
class Inbox : public HudTest {
protected:
    void SetUp() override {
        // The base set-up has to be called by hand, since gtest runs only the override.
        HudTest::SetUp();
        engine->RegisterScene("InboxTest", [this](ie::Node& root) {
            ie::Node* email = ui::Group(root, "Email", 0, 0, 720, 1280);
            for (int i = 0; i < 3; ++i) {
                ie::Node* mail = ui::Panel(*email, "Mail" + std::to_string(i), 20, 180, 680, 900);
                // The second argument decides the sound: true for the mails, whose close buttons
                // click, false for OtherPanel, which closes silently.
                ui::AddCloseButton(*mail, true);
                mail->SetActive(false);
            }
            // The bar and the dim layer are built after Email, so opening the inbox has to bring
            // the mails above the dim layer; the first test below checks that.
            ui::BuildBottomBar(root);
            ui::BuildDimLayer(root);
            ie::Node* other = ui::Panel(root, "OtherPanel", 60, 300, 600, 400);
            ui::AddCloseButton(*other, false);
            other->SetActive(false);
            // The builder runs at each load of InboxTest, so mails points at the Email node of the
            // latest load.
            mails = email;
        });
        engine->LoadSceneNow("InboxTest");
        Frames(2);
    }
    ie::Node* Mail(int i) { return mails->child(static_cast<size_t>(i)); }
    // Counting guards against an arrow that opens the next mail without hiding the last: with
    // mails 0 and 1 both open the count is 2, and the answer matches no index.
    int ShownMail() {
        int shown = -1, count = 0;
        for (int i = 0; i < 3; ++i)
            if (Mail(i)->activeSelf()) {
                shown = i;
                ++count;
            }
        return count == 1 ? shown : -2; // -2: none or several
    }
    ie::Node* mails = nullptr;
};

TEST_F(Inbox, OpeningShowsTheFirstMailWithArrowsAndDims) {
    EXPECT_FALSE(Shown("EmailSagSol")) << "the arrows start hidden";
    Tap("BottomButtons/0");
    EXPECT_EQ(ShownMail(), 0);
    EXPECT_TRUE(Shown("EmailSagSol"));
    EXPECT_TRUE(GameManager::inboxopened);
    EXPECT_TRUE(BackgroundAktif::Aktif);
    // The open mail and its arrows lie above the dim layer.
    EXPECT_GT(mails->siblingIndex(), Node("BackgroundAktif")->siblingIndex());
    EXPECT_GT(Node("EmailSagSol")->siblingIndex(), mails->siblingIndex());
}

TEST_F(Inbox, ArrowsStopAtTheEnds) {
    Tap("BottomButtons/0");
    Tap("EmailSagSol/Sol"); // left on the first: nothing changes
    EXPECT_EQ(ShownMail(), 0);
    EXPECT_EQ(BB::Find()->emailnum, 0);
    Tap("EmailSagSol/Sag");
    Tap("EmailSagSol/Sag");
    EXPECT_EQ(ShownMail(), 2);
    Tap("EmailSagSol/Sag"); // right on the last: nothing changes
    EXPECT_EQ(ShownMail(), 2);
    EXPECT_EQ(BB::Find()->emailnum, 2);
    EXPECT_EQ(BB::shownEmail, 2);
    Tap("EmailSagSol/Sol");
    EXPECT_EQ(ShownMail(), 1);
}

TEST_F(Inbox, ArrowsCopeWithAMailAnsweredMeanwhile) {
    Tap("BottomButtons/0");
    Tap("EmailSagSol/Sag");
    Tap("EmailSagSol/Sag");
    engine->Destroy(Mail(2)); // the last mail answered and gone
    Frames(1);
    // emailnum still stands at 2, a position that has lost its mail. One step left must land on 1
    // and open that mail.
    BB::Find()->EmailSol();
    EXPECT_EQ(BB::Find()->emailnum, 1);
    EXPECT_TRUE(Mail(1)->activeSelf());
}

TEST_F(Inbox, ClosingTheInboxHidesTheArrowsAndUndims) {
    Tap("BottomButtons/0");
    // Called directly, so the arrows, inboxopened and the flag are checked before any frame has
    // run; only the Overlay waits for the next one.
    BB::Find()->Emailinboxclose();
    EXPECT_FALSE(Node("EmailSagSol")->activeSelf());
    EXPECT_FALSE(GameManager::inboxopened);
    EXPECT_FALSE(BackgroundAktif::Aktif);
    Frames(1);
    EXPECT_FALSE(Shown("Overlay"));
}

TEST_F(Inbox, CloseButtonUndimsEvenWithAnotherPanelOpen) {
    Tap("BottomButtons/0");
    Node("OtherPanel")->SetActive(true);
    int clicks = Clicks();
    Tap("Mail0/CloseButton");
    EXPECT_FALSE(Mail(0)->activeSelf());
    EXPECT_TRUE(Node("OtherPanel")->activeSelf());
    // The flag is a single bool, not a count of open panels, so closing one panel undims the
    // screen although OtherPanel is still open.
    EXPECT_FALSE(BackgroundAktif::Aktif);
    EXPECT_GT(Clicks(), clicks) << "the close button clicks";
    // The silent one closes its panel without a sound.
    BackgroundAktif::Aktif = true;
    // The flag was raised again just above because the first close had cleared it, and the undim
    // check would otherwise hold by itself. The count is taken anew because the mail's click has
    // raised it.
    clicks = Clicks();
    Tap("OtherPanel/CloseButton");
    EXPECT_FALSE(Node("OtherPanel")->activeSelf());
    EXPECT_FALSE(BackgroundAktif::Aktif);
    EXPECT_EQ(Clicks(), clicks);
}

TEST_F(Inbox, AnEmptyInboxDoesNotTrapThePlayerBehindTheDimming) {
    // Destroyed from the last to the first, so the remaining indexes stay right whether or not a
    // destroyed node leaves its parent at once.
    for (int i = 2; i >= 0; --i) engine->Destroy(Mail(i));
    Frames(1);
    Tap("BottomButtons/0");
    // With no mail there is no close button to tap, so a raised flag would leave the screen dimmed
    // with no way to clear it.
    EXPECT_FALSE(BackgroundAktif::Aktif);
    EXPECT_FALSE(Shown("EmailSagSol"));
    // Instead a note says so for a moment, then goes away by itself.
    EXPECT_TRUE(Shown("InboxEmptyNote"));
    EXPECT_EQ(LabelText("InboxEmptyNote/Text"), "No new mail yet");
    // The note must still show after about 1.5 seconds and be gone after about 2.5. Its duration
    // can change between those two without breaking this test.
    Wait(1.5);
    EXPECT_TRUE(Shown("InboxEmptyNote"));
    Wait(1.0);
    EXPECT_FALSE(Shown("InboxEmptyNote"));
}

TEST_F(Inbox, WithMailWaitingNoEmptyNoteShows) {
    Tap("BottomButtons/0");
    EXPECT_EQ(ShownMail(), 0);
    // Counterpart of the test above: a note that came up at each opening would pass there and fail
    // here.
    EXPECT_FALSE(Shown("InboxEmptyNote"));
}

TEST_F(Inbox, ADimmingLeftOverFromAnotherScreenIsCleared) {
    // The flag is static and outlives the scene it was raised in, so loading a scene with a bar
    // has to clear it.
    BackgroundAktif::Aktif = true;
    engine->LoadSceneNow("InboxTest");
    Frames(1);
    EXPECT_FALSE(BackgroundAktif::Aktif);
    EXPECT_FALSE(Shown("Overlay"));
}

} // namespace
} // namespace hud_test
