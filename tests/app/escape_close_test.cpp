// Escape on the real office: each panel a player can open goes away with its own close
// button (the frontend taps the topmost visible one), one layer at a time, and Escape never
// does what the panel's other button does (cancel a task, skip the name entry).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/headless_run_fixture.h"

using namespace ie;
using namespace ie::app;

namespace {

class EscapeClose : public HeadlessRunTest {
protected:
    void Run(const std::string& script) {
        err_.str("");
        ASSERT_EQ(driver_->RunText(script), kExitOk) << script << "\n" << err_.str();
    }

    void Escape() {
        InputFrame input;
        input.keys.push_back(KeyEvent{27});
        run_->engine().Frame(1.0f / 60.0f, input);
        run_->engine().Frame(1.0f / 60.0f);
    }

    bool Shown(const char* name) {
        Node* n = run_->engine().FindAny(name);
        return n && n->activeInHierarchy();
    }

    void Key(int key) {
        InputFrame input;
        input.keys.push_back(KeyEvent{key});
        run_->engine().Frame(1.0f / 60.0f, input);
    }

    InputField* NameField() { return run_->engine().FindAny("NameInput")->As<InputField>(); }

    // A named player past the tutorial in the office.
    void Office() {
        Run("wait 7\nset-pref isimyazildimi int 1\nset-pref PlayerName string Alex\nset-pref GuideTaken4 int 1\nrestart\nwait 7\nexpect-scene Sahne\n");
    }

};

TEST_F(EscapeClose, EachOfficePanelClosesWithEscape) {
    Office();
    struct Case {
        const char* open;
        const char* panel;
    } cases[] = {
        {"tap MenuGear", "Menu"},
        {"tap MuzikKutusu", "MusicPanel"},
        {"tap DayClock/DaySpeedButton", "DaySpeedPanel"},
        {"tap BottomButtons/8", "LeaderBoard"},
    };
    for (const Case& c : cases) {
        Run(std::string(c.open) + "\nwait 0.5\n");
        ASSERT_TRUE(Shown(c.panel)) << c.open;
        Escape();
        EXPECT_FALSE(Shown(c.panel)) << c.panel << " stayed open";
        Run("wait 0.5\n");
    }
    // Nothing open: Escape leaves the office as it is.
    Escape();
    Run("expect-scene Sahne\n");
}

TEST_F(EscapeClose, TheScreensOfTheBarGoBackToTheOffice) {
    Office();
    for (const char* button : {"BottomButtons/1", "BottomButtons/3", "BottomButtons/4", "BottomButtons/5"}) {
        Run(std::string("tap ") + button + "\nwait 0.5\n");
        EXPECT_NE(run_->engine().sceneName(), "Sahne") << button << " opened no screen";
        Escape();
        Run("wait 0.5\nexpect-scene Sahne\n");
    }
}

TEST_F(EscapeClose, TheResetQuestionClosesAndKeepsTheGame) {
    Office();
    Run("tap MenuGear\ntap Menu/Card/ResetGame\n");
    ASSERT_TRUE(Shown("areusure"));
    EXPECT_FALSE(Shown("Menu")) << "the question stands alone";
    Escape();
    EXPECT_FALSE(Shown("areusure"));
    Run("wait 3\nexpect-scene Sahne\nexpect-pref PlayerName Alex\n");
}

TEST_F(EscapeClose, TheCancelQuestionKeepsTheTask) {
    Office();
    Run("set-pref isAlindimi int 1\nset-pref EmailAlindimi int 1\nset-pref MailType int 2\n"
        "set-pref SonisUniti int 1000\nset-pref SonisParasi int 750\nrestart\nwait 7\n"
        "tap TopArea/TaskBar/CancelButton\n");
    ASSERT_TRUE(Shown("cancelsure"));
    Escape();
    EXPECT_FALSE(Shown("cancelsure"));
    Run("expect GameManager.isAlindimi true\nexpect-pref isAlindimi 1\n");
}

TEST_F(EscapeClose, TheHackResultAndTheRatingPromptClose) {
    Office();
    Run("set-pref HackDay int 10\nset-pref YeniPara string 1000000\nrestart\nwait 7\n"
        "tap HackTapArea\nwait 40\ntap HackTapArea\nwait 1\nexpect GameManager.Hacked false\n");
    ASSERT_TRUE(Shown("HackPage"));
    Escape();
    EXPECT_FALSE(Shown("HackPage"));

    Run("set-pref Level int 7\nset-pref MaxExp int 3850\nset-pref Exp int 0\nrestart\nwait 7\n");
    ASSERT_TRUE(Shown("FeedbackUi"));
    Escape();
    EXPECT_FALSE(Shown("FeedbackUi"));
    Run("expect-pref Feedlendi 1\n");
}

TEST_F(EscapeClose, TheNameEntryFromTheAvatarStartsWithTheNameAndClosesWithEscape) {
    Office();
    Run("tap NameButton\nwait 0.2\n");
    ASSERT_TRUE(Shown("SetNameUi"));
    EXPECT_TRUE(Shown("NameClose"));
    EXPECT_EQ(NameField()->text, "Alex");
    Run("type NameInput Bo\n"); // started on, then left
    Escape();
    EXPECT_FALSE(Shown("SetNameUi"));
    Run("expect-pref PlayerName Alex\nexpect GameManager.isim_Girilmismi 1\nexpect-scene Sahne\n");
    // Opened again: the stored name, not the half-typed one; the cross closes it too.
    Run("tap NameButton\nwait 0.2\n");
    EXPECT_EQ(NameField()->text, "Alex");
    Run("tap NameClose\nexpect-shown SetNameUi no\nexpect-pref PlayerName Alex\n");
    // Enter in the field confirms a new name.
    Run("tap NameButton\nwait 0.2\ntype NameInput Robin\n");
    run_->engine().Focus(NameField());
    Key(13);
    Run("wait 0.5\nexpect-scene Sahne\nexpect-pref PlayerName Robin\nexpect-shown SetNameUi no\n");
}

TEST_F(EscapeClose, EnterConfirmsANewPlayersNameOnlyWhenItIsLongEnough) {
    Run("wait 7\nexpect-scene Sahne\n");
    EXPECT_FALSE(Shown("NameClose"));
    Run("type NameInput Al\n");
    run_->engine().Focus(NameField());
    Key(13);
    Run("wait 0.5\nexpect GameManager.isim_Girilmismi 0\nexpect-shown SetNameUi yes\n");
    Run("type NameInput Alice\n");
    run_->engine().Focus(NameField());
    Key(13);
    Run("wait 0.5\nexpect GameManager.isim_Girilmismi 1\nexpect-pref PlayerName Alice\nexpect-shown SetNameUi no\n");
}

TEST_F(EscapeClose, TheNameEntryHasNoWayOutButAName) {
    Run("wait 7\nexpect-scene Sahne\n");
    ASSERT_TRUE(Shown("SetNameUi"));
    Escape();
    EXPECT_TRUE(Shown("SetNameUi"));
    Run("expect GameManager.isim_Girilmismi 0\n");
}

} // namespace
