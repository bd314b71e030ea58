// Toasts: the table of texts and sounds, one toast at a time, the 2 s busy and 3 s life
// rules, the switch, the language, and where a toast sits.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "base/Lang.h"
#include "clock/clock_fixture.h"
#include "core/infoManager.h"
#include "core/infoSelf.h"
#include "kit/ui_kit.h"

using clock_test::ClockTest;
using clock_test::kFrame;
using EPP = EncryptedPlayerPrefs;

namespace {

// Drives toasts end to end: a test raises a number through infoManager::information, runs at least
// one frame, then reads the controller's active children and the audio history. Raising only
// leaves a notification pending; the toast and its sound come in a later frame, so a check made
// before a frame sees nothing. The switch, the busy flag and the last number are statics of
// infoManager, while amounts, language and the saved switch come from the stored preferences.
// SetUp loads "Sahne" and runs one frame so that the controller has started before the first
// raise.
class Toasts : public ClockTest {
protected:
    void SetUp() override {
        ClockTest::SetUp();
        LoadScene("Sahne");
        engine->Frame(kFrame); // the controller's scene start
    }
    ie::Node* Controller() { return engine->FindAny("infoManager"); }
    // The toasts on screen, oldest first.
    std::vector<ie::Node*> Shown() {
        // Destroyed toasts can still be in the child list, so they are filtered out here. The
        // pointers stay owned by the scene tree; call this again after running frames instead of
        // keeping them. Without a controller the result is empty.
        std::vector<ie::Node*> out;
        if (ie::Node* c = Controller())
            for (const auto& t : c->children())
                if (!t->destroyed() && t->activeInHierarchy()) out.push_back(t.get());
        return out;
    }
    std::string TextOf(ie::Node* toast) { return toast->child(0)->As<ie::Label>()->text; }
    std::vector<std::string> Sounds() { return audio.History(); }
};

} // namespace

TEST_F(Toasts, TheTableGivesEachNumberItsTextAndSound) {
    // Amounts are grouped with dots, so 1500 must read "$1.500" in the first case.
    EPP::SetInt("KazanilanMailParasi", 1500);
    struct Case {
        int n;
        int spam; ///< "SpamParasi"
        const char* text;
        const char* sound; ///< channel:clip
    };
    // INT_MIN is there because its magnitude, 2147483648, is one more than an int can hold, so
    // negating it as an int would overflow. The minus sign stands before the dollar sign.
    const Case cases[] = {
        {1, 0, "You Earn $1.500", "Money:music/money"},
        {2, 0, "Received an E-Mail.", "Effects:music/info"},
        {5, 1200, "You Won a Lottery $$$1.200", "Effects:music/info"},
        {6, -1200, "Spammers tricked you. -$1.200", "Effects:music/warning"},
        {6, INT_MIN, "Spammers tricked you. -$2.147.483.648", "Effects:music/warning"},
        {7, 0, "Need more money!!", "Effects:music/warning"},
        {9, 0, "Level UP", "Money:music/levelup"},
        {10, 0, "Trojan Found and Deleted", "Effects:music/info"},
        {14, 0, "Game Created.", "Effects:music/info"},
        {15, 0, "Education Completed.", "Effects:music/info"},
        {16, 0, "HACKED!", "Effects:music/info"},
        {17, 0, "Llama Gift Collected", "Effects:music/info"},
        {18, 0, "0 Bitcoin Collected", "Effects:music/info"},
        {19, 0, "Complete active job first.", "Effects:music/info"},
        {20, 0, "$0 Cash Collected", "Money:music/money"},
        {21, 0, "Spammers Almost tricked you!", "Effects:music/info"},
        {23, 0, "$0 Cash Collected", "Money:music/money"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        // Written before the raise, so the amount is in place whenever the text gets built.
        EPP::SetInt("SpamParasi", c.spam);
        const size_t before = Sounds().size();
        infoManager::information(c.n);
        engine->Frame(kFrame);
        std::vector<ie::Node*> shown = Shown();
        ASSERT_FALSE(shown.empty());
        // A toast lives 3 s but the loop moves on after about 2 s, so the previous case's toast
        // can still be showing; the newest one is last.
        EXPECT_EQ(TextOf(shown.back()), c.text);
        ASSERT_EQ(Sounds().size(), before + 1);
        EXPECT_EQ(Sounds().back(), c.sound);
        // Waits just past the busy time, otherwise the next case's toast would be held back and
        // its one-frame check would fail.
        Wait(infoSelf::kBusyTime + 0.05);
    }
}

TEST_F(Toasts, ANamedNotificationIsTheGamesNumberWithItsText) {
    using kit::Notice;
    struct Case {
        Notice notice;
        int n;
        const char* text;
    };
    const Case cases[] = {
        {Notice::MailArrived, 2, "Received an E-Mail."},
        {Notice::NeedMoney, 7, "Need more money!!"},
        {Notice::LevelUp, 9, "Level UP"},
        {Notice::TrojanDeleted, 10, "Trojan Found and Deleted"},
        {Notice::GameCreated, 14, "Game Created."},
        {Notice::EducationCompleted, 15, "Education Completed."},
        {Notice::Hacked, 16, "HACKED!"},
        {Notice::LlamaGift, 17, "Llama Gift Collected"},
        {Notice::ActiveJobFirst, 19, "Complete active job first."},
        {Notice::SpamNoEffect, 21, "Spammers Almost tricked you!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        infoManager::information(c.notice);
        // Checked before any frame runs: the named overload must set the number at once, not when
        // the toast appears.
        EXPECT_EQ(infoManager::infoNum, c.n);
        engine->Frame(kFrame);
        ASSERT_FALSE(Shown().empty());
        EXPECT_EQ(TextOf(Shown().back()), c.text);
        Wait(infoSelf::kBusyTime + 0.05);
    }
}

TEST_F(Toasts, OfSeveralRaisedInOneFrameOnlyTheLastShows) {
    // The second call replaces the pending 7, so neither its text nor its sound may ever turn up.
    infoManager::information(7);
    infoManager::information(9);
    engine->Frame(kFrame);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(TextOf(Shown()[0]), "Level UP");
    ASSERT_EQ(Sounds().size(), 1u);
    EXPECT_EQ(Sounds()[0], "Money:music/levelup");
    // Long enough for a queued toast to follow at 2 s. Even if it had gone again by now, its sound
    // would still be in the history, which is why the sounds are counted as well.
    Wait(5);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Sounds().size(), 1u) << "nothing was queued";
}

TEST_F(Toasts, ANotificationDuringABusyToastWaitsUntilTwoSeconds) {
    infoManager::information(2);
    engine->Frame(kFrame);
    // Taken after the frame that made the toast, so both later measurements count from its
    // appearance.
    const double shownAt = engine->timeExact();
    ASSERT_EQ(Shown().size(), 1u);
    Wait(1.0);
    infoManager::information(7);
    engine->Frame(kFrame);
    EXPECT_EQ(Shown().size(), 1u) << "not at once";
    while (Shown().size() < 2 && engine->timeExact() < shownAt + 4) engine->Frame(kFrame);
    // The loop gives up 4 s after the first toast, so one that never comes fails here instead of
    // hanging the test.
    EXPECT_NEAR(engine->timeExact() - shownAt, 2.0, 0.05);
    ASSERT_EQ(Shown().size(), 2u) << "for up to a second both are on screen";
    EXPECT_EQ(TextOf(Shown()[1]), "Need more money!!");
    while (Shown().size() == 2 && engine->timeExact() < shownAt + 5) engine->Frame(kFrame);
    // The second toast appeared at about 2 s and has its own 3 s, so only the first may go now.
    EXPECT_NEAR(engine->timeExact() - shownAt, 3.0, 0.05) << "a toast lives 3 s";
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(TextOf(Shown()[0]), "Need more money!!");
}

TEST_F(Toasts, SwitchedOffNothingShowsAndNothingSounds) {
    infoManager::info_on = false;
    // The counter must not move for notifications raised while the switch is off.
    const int raised = infoManager::bugunku_info;
    infoManager::information(9);
    infoManager::information(1);
    Wait(1);
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(infoManager::bugunku_info, raised);

    // The setting is read again at each scene start.
    EPP::SetInt("infover", 1);
    // Set against the stored value on purpose: "infover" 1 means off, so only a fresh read at the
    // scene start can turn this back to false.
    infoManager::info_on = true;
    LoadScene("Mining");
    engine->Frame(kFrame);
    EXPECT_FALSE(infoManager::info_on);
    EPP::SetInt("infover", 0);
    LoadScene("Sahne");
    engine->Frame(kFrame);
    EXPECT_TRUE(infoManager::info_on);
}

TEST_F(Toasts, PendingWhileSwitchedOffTheLatestShowsWhenBackOn) {
    infoManager::information(2);
    infoManager::information(10);
    // No frame has run since the two raises, so they are still pending when the switch goes off.
    infoManager::info_on = false;
    Wait(1);
    EXPECT_TRUE(Shown().empty());
    infoManager::info_on = true;
    engine->Frame(kFrame);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(TextOf(Shown()[0]), "Trojan Found and Deleted");
}

TEST_F(Toasts, TextsFollowTheChosenLanguage) {
    EPP::SetInt("OyunailkGirismi", 1);
    // The scene is already running, so the new language has to take effect without a reload.
    EPP::SetInt("Dilimiz", static_cast<int>(Language::Turkish));
    EPP::SetInt("SpamParasi", -1200);
    infoManager::information(6);
    engine->Frame(kFrame);
    ASSERT_EQ(Shown().size(), 1u);
    // The expected words come from the language table, so rewording the translation does not break
    // the test; only the amount's format is fixed here.
    EXPECT_EQ(TextOf(Shown()[0]), Lang::Of(Language::Turkish).Bildirim6() + " -$1.200");
}

TEST_F(Toasts, ASceneStartNeverLeavesToastsBlocked) {
    infoManager::information(2);
    engine->Frame(kFrame);
    // The flag is static and outlives the scene, so the next scene start has to clear it or no
    // later toast could show.
    EXPECT_TRUE(infoManager::busy);
    LoadScene("Mining");
    engine->Frame(kFrame);
    EXPECT_FALSE(infoManager::busy);
    infoManager::information(7);
    engine->Frame(kFrame);
    EXPECT_EQ(TextOf(Shown().back()), "Need more money!!") << "toasts show in every scene of play";
    // The toast made before the scene start must not end the new one's busy time.
    Wait(1.5);
    // 1.5 s is still inside the new toast's own 2 s.
    EXPECT_TRUE(infoManager::busy);
}

TEST_F(Toasts, AnUnknownNumberShowsNothingAndBlocksNothing) {
    infoManager::information(99);
    engine->Frame(kFrame);
    EXPECT_TRUE(Shown().empty());
    // A number without a toast must leave the flag clear, since there would be no toast to end the
    // busy time.
    EXPECT_FALSE(infoManager::busy);
    infoManager::information(2);
    engine->Frame(kFrame);
    EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(Toasts, AToastIsACardWithItsTextFirstScaledUnderTheHud) {
    infoManager::information(6);
    EPP::SetInt("SpamParasi", -1200);
    // Gives the fade time to finish; the alpha check at the end relies on it.
    Wait(0.5);
    ASSERT_EQ(Shown().size(), 1u);
    ie::Node* toast = Shown()[0];
    EXPECT_EQ(toast->name(), "info");
    EXPECT_NE(toast->As<ie::Image>(), nullptr) << "a panel";
    EXPECT_NE(toast->child(0)->As<ie::Label>(), nullptr) << "its first child is the text";
    EXPECT_EQ(toast->pos.x, 0.0f);
    EXPECT_EQ(toast->pos.y, 0.0f);
    EXPECT_FLOAT_EQ(toast->WorldScaleXY().x, 0.79f);
    EXPECT_FLOAT_EQ(toast->WorldScaleXY().y, 0.79f);
    const ie::RectF r = toast->WorldRect();
    // The world rectangle is tested because the local position is zero and says nothing about the
    // place on screen. Y grows downwards, so the top edge is held against the HUD and the bottom
    // edge against the content limit.
    EXPECT_GE(r.y, ui::kHudHeight);
    EXPECT_LE(r.y + r.h, ui::kContentBottom);
    EXPECT_GE(r.x, 0.0f);
    EXPECT_LE(r.x + r.w, ie::kCanvasWidth);
    EXPECT_NE(toast->GetBehaviour<infoSelf>(), nullptr);
    EXPECT_EQ(toast->child(0)->As<ie::Label>()->color.a, 255) << "faded in";
}
