// Spam mails (the gamble settled by the office three seconds after the answer) and hacker
// mails (level spread, subject, the hack skill, the record and the arrest).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/CouponShopUi.h"
#include "base/Lang.h"
#include "base/Player.h"
#include "base/game_reset.h"
#include "core/ExtensionMethod.h"
#include "core/infoManager.h"
#include "kit/BackgroundAktif.h"
#include "mail/BlackEmailManager.h"
#include "mail/SpamMailManager.h"
#include "mail/mail_rules.h"
#include "mail_fixture.h"

using mail_test::EPP;
using mail_test::MailTest;

namespace {

// Plays spam and hacker mails through the real office: waiting counts go in, the scene opens, and
// a panel is found, shown and answered. An answer changes a static count and its stored key
// together, so the checks read both. The result of a spam mail is stored first and reaches the
// player's money about three seconds later, while an accepted hacker mail becomes the running job
// at once. Counts and the player's level are set before OpenOffice, as the panels are made from
// them; a panel's own level is set before Show, whose single frame refreshes the buttons.
class SpamMail : public MailTest {};
class HackerMail : public MailTest {};

// The order of the children is a contract, because TapPart presses by index: 3 accepts, 4 deletes
// and 5 closes. Moving a part in the panel would make the other tests press the wrong button.
TEST_F(SpamMail, PartsAndTexts) {
    SetCounts(0, 1, 0);
    OpenOffice();
    SpamMailManager* s = First<SpamMailManager>();
    ASSERT_NE(s, nullptr);
    ie::Node* n = s->node();
    EXPECT_EQ(n->tag, "spamMaili");
    // The texts are looked up by composed names. With baslik 2 and randomyazi 1 the subject is
    // "SpamMaili_2_Baslik" and the body "SpamMaili_2_1".
    const std::string stem = "SpamMaili_" + std::to_string(s->baslik);
    EXPECT_EQ(n->child(0)->As<ie::Label>()->text, s->senderLabel->text);
    EXPECT_EQ(n->child(1)->As<ie::Label>()->text, Lang::Get()[*Lang::Find(stem + "_Baslik")]);
    EXPECT_EQ(n->child(2)->As<ie::Label>()->text,
              Lang::Get()[*Lang::Find(stem + "_" + std::to_string(s->randomyazi))]);
    EXPECT_EQ(n->child(3)->As<ie::Button>(), s->acceptButton);
    EXPECT_EQ(n->child(4)->As<ie::Button>(), s->declineButton);
    EXPECT_EQ(n->child(5)->As<ie::Button>(), s->closeButton);
    const std::set<std::string> subjects = {"Win! Win! Win!", "FREE APP PROMO", "YOU ARE A WINNER", "LUCKY YOU !"};
    EXPECT_EQ(subjects.count(s->titleLabel->text), 1u) << s->titleLabel->text;
}

TEST_F(SpamMail, TheGambleIsSettledThreeSecondsAfterTheAnswer) {
    struct Case {
        int outcome;
        double after;
        int toast;
    };
    // 2499 / 25 is 99 in whole numbers, so outcomes 1 and 2 lose 99 (2400), outcome 3 changes
    // nothing and outcome 4 wins 99 (2598). Each kind of result has its own toast number.
    const Case cases[] = {{1, 2400, 6}, {2, 2400, 6}, {3, 2499, 21}, {4, 2598, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE("outcome " + std::to_string(c.outcome));
        // The money and counters are statics that outlive an engine, so each round resets them
        // first and only then seeds the player and sets the money.
        ResetAllGameState();
        SeedReturningPlayer();
        GameManager::_Para = 2499;
        NewEngine();
        SetCounts(0, 2, 0);
        OpenOffice();
        SpamMailManager* s = First<SpamMailManager>();
        s->iyikotu = c.outcome;
        s->Fill();
        GameManager::_Para = 5000; // the change was fixed when the mail was made
        // Fill works the change out again from the money held at that moment: with 5000 and
        // outcome 4 it becomes 200. That is why the money goes back to 2499 and Fill runs once
        // more before the answer.
        s->Fill();
        EXPECT_EQ(s->parasi, mail::SpamChange(5000, c.outcome));
        GameManager::_Para = 2499;
        s->Fill();
        Show(s);
        BackgroundAktif::Aktif = true;
        ASSERT_TRUE(TapPart(s, 3));
        // The default of 1 equals none of the expected changes (-99, 0, 99), so a key that was
        // never written fails here, even for outcome 3.
        EXPECT_EQ(EPP::GetInt("SpamParasi", 1), static_cast<int>(c.after - 2499));
        EXPECT_EQ(Emailinbox::SpamSayisi, 1);
        EXPECT_EQ(EPP::GetInt("SpamMailSayisi"), 1);
        EXPECT_TRUE(BackgroundAktif::Aktif) << "another mail is left";
        EXPECT_TRUE(Panels<SpamMailManager>().front()->node()->activeSelf()) << "the neighbour shows";
        // The two waits bracket the delay: nothing has moved after 2.9 seconds, and the change has
        // arrived by 3.1.
        Wait(2.9);
        EXPECT_DOUBLE_EQ(GameManager::_Para, 2499) << "not yet";
        Wait(0.2);
        EXPECT_DOUBLE_EQ(GameManager::_Para, c.after);
        EXPECT_EQ(infoManager::infoNum, c.toast);
    }
}

// The lock is a latch: one frame with a running task switches the accept button off, and the end
// of the task does not switch it on again.
TEST_F(SpamMail, TheAnswerStaysOffOnceATaskRan) {
    SetCounts(0, 1, 0);
    OpenOffice();
    SpamMailManager* s = First<SpamMailManager>();
    Show(s);
    EXPECT_TRUE(s->acceptButton->interactable);
    GameManager::isAlindimi = true;
    Frames(1);
    EXPECT_FALSE(s->acceptButton->interactable);
    // Called directly, past the disabled button, to show that Answer itself refuses: the count
    // stays 1 and no spam is noted.
    s->Answer();
    EXPECT_FALSE(GameManager::spamGeldi);
    EXPECT_EQ(Emailinbox::SpamSayisi, 1);
    GameManager::isAlindimi = false;
    Frames(5);
    EXPECT_FALSE(s->acceptButton->interactable) << "until the office rebuilds the inbox";
    // Delete always works; the last mail closes the inbox.
    BackgroundAktif::Aktif = true;
    ASSERT_TRUE(TapPart(s, 4));
    EXPECT_EQ(Emailinbox::SpamSayisi, 0);
    EXPECT_FALSE(BackgroundAktif::Aktif);
    // Revisit takes the counts back from the store, so an empty inbox here proves that the
    // deletion was saved and not just made in the statics.
    Revisit();
    EXPECT_TRUE(Panels().empty());
}

TEST_F(HackerMail, PartsSubjectAndPay) {
    SetCounts(0, 0, 1);
    GameManager::_Level = 20;
    OpenOffice();
    BlackEmailManager* h = First<BlackEmailManager>();
    ASSERT_NE(h, nullptr);
    ie::Node* n = h->node();
    EXPECT_EQ(n->tag, "hackMaili");
    EXPECT_EQ(n->child(1)->As<ie::Label>()->text, "Very Deep Weeb / ##401" + std::to_string(h->sanspayi));
    EXPECT_EQ(n->child(2)->As<ie::Label>()->text, Lang::Get().BlackMaili_1_Yazi());
    EXPECT_EQ(n->child(3)->As<ie::Button>(), h->acceptButton);
    EXPECT_EQ(n->child(4)->As<ie::Button>(), h->declineButton);
    EXPECT_EQ(n->child(5)->As<ie::Button>(), h->closeButton);
    EXPECT_EQ(n->child(6)->As<ie::Label>()->text, "+429!SO!S");
    // With luck 50 the units are 155 x 20 x 50 + 100 = 155100, and without a bonus the pay is
    // twice that, shown with a dot between the thousands.
    h->sanspayi = 50;
    h->Fill();
    EXPECT_EQ(h->parasi, 155100);
    EXPECT_EQ(n->child(7)->As<ie::Label>()->text, "$310.200");
}

TEST_F(HackerMail, LevelSpread) {
    std::set<int> seen;
    for (int round = 0; round < 8; ++round) {
        ResetAllGameState();
        SeedReturningPlayer();
        NewEngine();
        SetCounts(0, 0, 6);
        // Odd rounds play at level 20 and give 4 x 6 = 24 mails, enough for each level of the
        // spread to turn up; even rounds play at level 3.
        GameManager::_Level = round % 2 ? 20 : 3;
        OpenOffice();
        for (BlackEmailManager* h : Panels<BlackEmailManager>()) {
            if (GameManager::_Level == 3) {
                EXPECT_EQ(h->Level, 3) << "no spread below level 4";
            } else {
                seen.insert(h->Level);
            }
            EXPECT_GE(h->sanspayi, 1);
            EXPECT_LE(h->sanspayi, 99);
        }
    }
    // Comparing whole sets checks both sides: no level outside 19 to 21 came up, and none of the
    // three is missing.
    EXPECT_EQ(seen, (std::set<int>{19, 20, 21}));
}

TEST_F(HackerMail, AcceptTrainsTheSkillAndRaisesTheRecord) {
    SetCounts(0, 0, 2);
    GameManager::_Level = 20;
    EPP::SetInt("HackSkill", 7);
    // The key and the static differ on purpose. Accepting adds 10, so 17 shows that the sum began
    // from the stored 7; starting from the static would give 13.
    Player::HackSkill = 3; // the key is the truth
    OpenOffice();
    BlackEmailManager* h = First<BlackEmailManager>();
    h->Level = 20;
    Show(h);
    // Taken before the tap, so that the later checks compare with what was offered and need
    // nothing from an answered panel.
    const int pay = h->parasiupgile, units = h->parasi;
    const std::string subject = h->titleLabel->text;
    ASSERT_TRUE(TapPart(h, 3));
    EXPECT_EQ(Player::HackSkill, 17);
    EXPECT_EQ(EPP::GetInt("HackSkill"), 17);
    EXPECT_EQ(GameManager::HackStat, 1);
    EXPECT_EQ(EPP::GetInt("HackStat"), 1);
    EXPECT_EQ(EPP::GetInt("MailType"), 7);
    EXPECT_EQ(EPP::GetInt("SonisParasi"), pay);
    EXPECT_EQ(EPP::GetInt("SonisUniti"), units);
    EXPECT_EQ(EPP::GetString("SonBaslik"), subject);
    EXPECT_EQ(Emailinbox::HackSayisi, 1);
    EXPECT_EQ(EPP::GetInt("HackMailSayisi"), 1);
    EXPECT_TRUE(GameManager::isAlindimi);
    EXPECT_TRUE(GameManager::EmailAlindimi);
    EXPECT_FALSE(GameManager::injail);
    EXPECT_EQ(engine->sceneName(), "Sahne");

    // The second one waits: a job is running.
    BlackEmailManager* next = First<BlackEmailManager>();
    next->Level = 20;
    Show(next);
    EXPECT_FALSE(next->acceptButton->interactable);
    // Accept is called past the disabled button and must refuse by itself; a second job would
    // raise the record to 2.
    next->Accept();
    EXPECT_EQ(GameManager::HackStat, 1);
}

TEST_F(HackerMail, ALevelAboveThePlayersCannotBeAccepted) {
    SetCounts(0, 0, 1);
    GameManager::_Level = 20;
    OpenOffice();
    BlackEmailManager* h = First<BlackEmailManager>();
    h->Level = 21;
    Show(h);
    EXPECT_FALSE(h->acceptButton->interactable);
    EXPECT_TRUE(h->declineButton->interactable);
    // The button is judged again in each frame against the player's level. An equal level is
    // enough, so 21 against 21 unlocks it.
    GameManager::_Level = 21;
    Frames(1);
    EXPECT_TRUE(h->acceptButton->interactable);
}

TEST_F(HackerMail, TheRecordAboveTheToleranceEndsInJail) {
    struct Case {
        int tolerance, jailedAt;
    };
    // The arrest comes when the record exceeds 5 plus the tolerance: the 6th job with tolerance 0,
    // the 9th with tolerance 3.
    for (const Case c : {Case{0, 6}, Case{3, 9}}) {
        SCOPED_TRACE("tolerance " + std::to_string(c.tolerance));
        ResetAllGameState();
        store.DeleteAll(); // out of the last round's jail
        SeedReturningPlayer();
        NewEngine();
        EPP::SetInt("HackYakalanma", c.tolerance);
        GameManager::_Level = 20;
        GameManager::_Para = 3000;
        SetCounts(0, 0, c.jailedAt);
        OpenOffice();
        for (int job = 1; job <= c.jailedAt; ++job) {
            BlackEmailManager* h = First<BlackEmailManager>();
            ASSERT_NE(h, nullptr);
            h->Level = 20;
            Show(h);
            ASSERT_TRUE(TapPart(h, 3));
            EXPECT_EQ(GameManager::HackStat, job);
            if (job < c.jailedAt) {
                EXPECT_FALSE(GameManager::injail) << job;
                EXPECT_DOUBLE_EQ(GameManager::_Para, 3000);
                // Without this the next panel's accept button would stay off, because a job would
                // still count as running.
                GameManager::isAlindimi = GameManager::EmailAlindimi = false; // the job is done
            }
        }
        EXPECT_TRUE(GameManager::injail);
        EXPECT_EQ(EPP::GetInt("inJail"), 1);
        // The fine falls only with the arrest: 3000 was untouched after each earlier job and
        // becomes 2000 now, in the static and, as text, in the store.
        EXPECT_DOUBLE_EQ(GameManager::_Para, 2000) << "two thirds kept";
        EXPECT_EQ(EPP::GetString("YeniPara"), "2000");
        EXPECT_EQ(engine->sceneName(), "Hapishane");
        EXPECT_EQ(EPP::GetInt("MailType"), 7) << "the job stays the current task";
        EXPECT_EQ(EPP::GetInt("isAlindimi"), 1);
    }
}

} // namespace
