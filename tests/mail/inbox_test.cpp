// The inbox in the office: the rebuild from the stored counts, arrivals on the timer with
// the toast, the cap, the spam filter and the hacker level, and the clean-up of bad counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "base/Player.h"
#include "base/game_reset.h"
#include "core/infoManager.h"
#include "mail/BlackEmailManager.h"
#include "mail/EmailManagerSelf.h"
#include "mail/SpamMailManager.h"
#include "mail_fixture.h"

using mail_test::EPP;
using mail_test::MailTest;

namespace {

// Adds two helpers to the shared mail fixture. The tests set the stored counts, open the office,
// which rebuilds one panel for each stored mail, and then let time pass. They compare three things
// that must agree: the counts in Emailinbox, the stored counts and the panels that exist.
class Inbox : public MailTest {
protected:
    // A kind with no panels has no key at all, so comparing the whole map also proves that no
    // other kind is present.
    std::map<std::string, int> Tags() {
        std::map<std::string, int> tags;
        for (MailPanel* p : Panels()) ++tags[p->node()->tag];
        return tags;
    }
    // Runs in coarse frames (the inbox counts seconds, not frames) until `seconds` pass.
    void Long(double seconds) { Wait(seconds, 0.1f); }
};

TEST_F(Inbox, RebuildsTheStoredCountsWithFreshContentAtEveryVisit) {
    // The counts are job, spam and hacker mails, in that order.
    SetCounts(3, 1, 1);
    GameManager::_Level = 20;
    OpenOffice();
    EXPECT_EQ(Tags(), (std::map<std::string, int>{{"isMaili", 3}, {"spamMaili", 1}, {"hackMaili", 1}}));
    for (MailPanel* p : Panels()) {
        EXPECT_FALSE(p->node()->activeSelf()) << "panels wait hidden until the inbox opens";
        EXPECT_EQ(p->node()->pos.x, 0);
        EXPECT_EQ(p->node()->pos.y, 0);
    }
    EXPECT_EQ(Email()->childCount(), 5u) << "the container holds the mails and nothing else";

    auto contents = [this] {
        std::vector<std::tuple<int, int, int, int>> out;
        for (EmailManagerSelf* m : Panels<EmailManagerSelf>())
            out.emplace_back(m->sanspayi, m->baslik, m->randomyazi, m->gonderenmail);
        // Sorted, so that the same mails in another order would not pass for new content.
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto first = contents();
    Revisit();
    GameManager::_Level = 20;
    EXPECT_EQ(Tags(), (std::map<std::string, int>{{"isMaili", 3}, {"spamMaili", 1}, {"hackMaili", 1}}));
    EXPECT_NE(contents(), first) << "content is rolled anew, never stored";
}

// A rebuilt panel leaves its own roll behind as the chance for the next arrival, so the order of
// the rebuild matters: jobs, spam, hackers.
TEST_F(Inbox, TheLastRebuiltPanelDecidesTheNextChance) {
    // Hacker panels come last: their range reaches 109, the spam flag stays as the spam left it.
    SetCounts(2, 1, 1);
    OpenOffice();
    EXPECT_TRUE(Emailinbox::spamgeldi);
    EXPECT_GE(Emailinbox::mailchance, 1);
    EXPECT_LE(Emailinbox::mailchance, 109);

    SetCounts(2, 0, 0);
    Revisit();
    // With job panels alone the flag is cleared again and the range ends at 99.
    EXPECT_FALSE(Emailinbox::spamgeldi);
    EXPECT_GE(Emailinbox::mailchance, 1);
    EXPECT_LE(Emailinbox::mailchance, 99);
}

TEST_F(Inbox, AnEmptyInboxKeepsTheStartingChance) {
    // Replaces the loaded content for this test. With no panel to overwrite the chance, the 77
    // must survive the opening.
    ASSERT_TRUE(Emailinbox::LoadContentText(R"({"mailchance": 77})", "mail.json", nullptr));
    SetCounts(0, 0, 0);
    OpenOffice();
    EXPECT_EQ(Emailinbox::mailchance, 77);
    EXPECT_TRUE(Panels().empty());
    // Loads the regular content again, so that later tests do not start from 77.
    ASSERT_TRUE(Emailinbox::LoadContent(nullptr));
}

// Steps frame by frame and compares the state before and after, so an arrival can be tied to the
// timer value that caused it. An arrival must raise the count by one, restart the timer and show
// one toast.
TEST_F(Inbox, MailsArriveOnTheTimerOnePerCycleWithTheToast) {
    SetCounts(0, 0, 0);
    OpenOffice();
    const int toasts = infoManager::bugunku_info;
    int arrivals = 0;
    double lastArrival = engine->timeExact();
    for (int frame = 0; frame < 60 * 120; ++frame) {
        const int before = Emailinbox::Waiting();
        // Read before the frame, because an arrival sets the timer back to 0. This value plus one
        // frame is what the tick compared with the interval.
        const float shown = Emailinbox::timergoster;
        Frames(1);
        const float cycle = Emailinbox::RandomGonder; // as this frame's tick saw it
        if (Emailinbox::Waiting() != before) {
            EXPECT_EQ(Emailinbox::Waiting(), before + 1) << "one mail at a time";
            EXPECT_GT(shown + mail_test::kFrame, cycle) << "not before the interval";
            EXPECT_GE(cycle, 5.0f);
            EXPECT_LE(cycle, 15.0f);
            EXPECT_EQ(infoManager::infoNum, 2);
            EXPECT_EQ(Emailinbox::timergoster, 0.0f);
            EXPECT_GE(engine->timeExact() - lastArrival, 4.0) << "at most one arrival per check cycle";
            lastArrival = engine->timeExact();
            ++arrivals;
        }
    }
    // Intervals of 5 to 15 s allow 8 to 24 arrivals in two minutes. The lower limit of 6 leaves
    // some room for time lost between checks.
    EXPECT_GE(arrivals, 6);
    EXPECT_LE(arrivals, 24);
    EXPECT_EQ(infoManager::bugunku_info - toasts, arrivals);
    EXPECT_EQ(static_cast<int>(Panels().size()), arrivals);
    EXPECT_EQ(EPP::GetInt("YapilanAnlikBasvuru"), arrivals);
    EXPECT_EQ(Emailinbox::gelentoplammail, arrivals);
    // Jobs and spam alone add up to the arrivals, so no hacker mail was among them.
    EXPECT_EQ(EPP::GetInt("isMailSayisi") + EPP::GetInt("SpamMailSayisi"), arrivals);
    EXPECT_EQ(EPP::GetInt("SonMailKutusu"), Emailinbox::inbox);
    // The starting chance of 0 makes the first arrival a job mail.
    EXPECT_EQ(Email()->child(0)->tag, "isMaili");
}

// At the cap of 15 the tick brings no mail and does not restart its timer, so the time waited is
// not lost.
TEST_F(Inbox, AFullInboxTakesNothingAndTheTickTimerKeepsGrowing) {
    SetCounts(15, 0, 0);
    OpenOffice();
    Long(60);
    EXPECT_EQ(Emailinbox::Waiting(), 15);
    EXPECT_EQ(Panels().size(), 15u);
    EXPECT_GT(Emailinbox::timergoster, 55.0f);

    // Answering one makes room: the next recount lets the overdue tick run at once.
    EmailManagerSelf* m = First<EmailManagerSelf>();
    m->Decline();
    Frames(1);
    EXPECT_EQ(Emailinbox::isSayisi, 14);
    // Declining lowers the kind's count at once, while the total lags behind until the recount.
    // Code that needs the present number must use Waiting.
    EXPECT_EQ(Emailinbox::inbox, 15) << "the count follows at the next recount";
    // The limit of 960 frames is 16 s, more than the longest interval of 15 s.
    int frames = 0;
    while (Emailinbox::Waiting() == 14 && frames < 60 * 16) Frames(1), ++frames;
    EXPECT_EQ(Emailinbox::Waiting(), 15);
    EXPECT_LT(Emailinbox::timergoster, 1.0f);
}

TEST_F(Inbox, BoughtCapacityRaisesTheCap) {
    SetCounts(15, 0, 0);
    EPP::SetInt("EkstraEmail", 2);
    OpenOffice();
    EXPECT_EQ(Emailinbox::ekstraemail, 2);
    // Two free places at 15 s each at most need about 30 s. The rest of the time shows that the
    // count stops at 15 + 2.
    Long(120);
    EXPECT_EQ(Emailinbox::Waiting(), 17);
}

TEST_F(Inbox, TheSpamFilterAndTheLevelDecideTheKinds) {
    struct Case {
        int filter, level;
        bool spam, hacker;
    };
    const Case cases[] = {
        {0, 1, true, false},   // spam comes, hackers do not
        {99, 1, false, false}, // a full filter stops spam
        {0, 15, true, false},  // level 15 goes with the low levels
        {0, 16, true, true},   // from level 16 hacker mails come
        {99, 16, false, false}, // a full filter also keeps the high chance on job mails
    };
    // The state is static, so each case starts with a full reset and a new engine. Otherwise the
    // counts and skills of the case before would carry over.
    for (const Case& c : cases) {
        ResetAllGameState();
        SeedReturningPlayer();
        NewEngine();
        SetCounts(0, 0, 0);
        // Half an hour brings at most 360 mails at one every 5 s, so with this capacity the cap
        // never interferes.
        EPP::SetInt("EkstraEmail", 1000);
        Player::SpamFilterSkill = c.filter;
        GameManager::_Level = c.level;
        OpenOffice();
        // Long enough for at least 100 arrivals, so a kind that is allowed is very unlikely to be
        // missing by chance.
        Long(30 * 60);
        SCOPED_TRACE("filter " + std::to_string(c.filter) + " level " + std::to_string(c.level));
        EXPECT_GT(Emailinbox::isSayisi, 40);
        EXPECT_EQ(Emailinbox::SpamSayisi > 0, c.spam) << Emailinbox::SpamSayisi;
        EXPECT_EQ(Emailinbox::HackSayisi > 0, c.hacker) << Emailinbox::HackSayisi;
        EXPECT_EQ(static_cast<int>(Panels().size()), Emailinbox::Waiting());
    }
}

// A negative count is set to 0 in memory and in the store, and the panels of that kind are
// removed. The other kinds keep theirs.
TEST_F(Inbox, ACountBelowZeroIsRepairedAndItsPanelsGoAtOnce) {
    SetCounts(3, 2, 0);
    OpenOffice();
    GameManager::inboxopened = true;
    // The panels are made visible first, since hiding them could not be noticed otherwise.
    for (MailPanel* p : Panels()) p->node()->SetActive(true);
    Emailinbox::isSayisi = -2;
    Emailinbox::inbox = -1;
    Frames(1);
    EXPECT_EQ(Emailinbox::isSayisi, 0);
    // The default of 99 tells a stored 0 from a value that was never written.
    EXPECT_EQ(EPP::GetInt("isMailSayisi", 99), 0);
    EXPECT_EQ(Emailinbox::inbox, 0);
    for (const auto& c : Email()->children())
        if (c->tag == "isMaili") {
            EXPECT_FALSE(c->activeSelf()) << "gone from view in the same frame";
        }
    // Removal takes effect a frame later than hiding, so the children are counted only now.
    Frames(1);
    EXPECT_EQ(Tags(), (std::map<std::string, int>{{"spamMaili", 2}}));
    EXPECT_EQ(Email()->childCount(), 2u);
}

TEST_F(Inbox, NewMailWaitsBehindTheOneBeingRead) {
    SetCounts(1, 0, 0);
    OpenOffice();
    MailPanel* reading = First<EmailManagerSelf>();
    Show(reading);
    Emailinbox* inbox = Email()->GetBehaviour<Emailinbox>();
    // Delivers a mail directly, without waiting for the timer.
    inbox->Arrive(mail::MailKind::Job);
    Frames(1);
    ASSERT_EQ(Panels().size(), 2u);
    EXPECT_TRUE(reading->node()->activeSelf());
    EXPECT_FALSE(Panels().back()->node()->activeSelf());
    EXPECT_EQ(Panels().back()->node()->siblingIndex(), 1) << "arrivals join the end of the list";
    // With the inbox closed, everything hides.
    reading->Close();
    Frames(1);
    for (MailPanel* p : Panels()) EXPECT_FALSE(p->node()->activeSelf());
}

} // namespace
