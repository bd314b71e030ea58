// Job mails: the content and pay of a panel, accepting it into the office's work loop and
// being paid, declining with the neighbour shown, the buttons' states, and the task label.
#include <gtest/gtest.h>

#include <string>

#include "base/CouponShopUi.h"
#include "base/Lang.h"
#include "base/Player.h"
#include "base/game_reset.h"
#include "core/ExtensionMethod.h"
#include "core/infoManager.h"
#include "kit/BackgroundAktif.h"
#include "mail/EmailManagerSelf.h"
#include "mail/ilanManager.h"
#include "mail/isBaslikUi.h"
#include "mail/mail_rules.h"
#include "mail_fixture.h"
#include "ui/BottomButtons.h"

using mail_test::EPP;
using mail_test::MailTest;

namespace {

// Adds access to a panel's parts by child position, which is how the panel's layout is fixed. The
// tests follow a job mail from its roll through Fill, which derives units, pay and texts, to
// Accept, which hands the job to the office through the prefs and the GameManager flags, or to
// Decline and Close.
class JobMail : public MailTest {
protected:
    ie::Label* Part(MailPanel* p, size_t i) { return p->node()->child(i)->As<ie::Label>(); }
    ie::Button* Button(MailPanel* p, size_t i) { return p->node()->child(i)->As<ie::Button>(); }
    static std::string ui_label(ie::Button* b) { return b->node->FindChild("Text")->As<ie::Label>()->text; }
};

// Other code and tests reach the parts by these numbers, so a new part must not shift them: 3, 4
// and 5 are accept, decline and close, 6 is the level and 7 the pay.
TEST_F(JobMail, PartsInTheirChildPositions) {
    SetCounts(1, 0, 0);
    GameManager::_Level = 10;
    OpenOffice();
    EmailManagerSelf* m = First<EmailManagerSelf>();
    ASSERT_NE(m, nullptr);
    ie::Node* n = m->node();
    EXPECT_EQ(n->tag, "isMaili");
    EXPECT_EQ(Part(m, 0), m->senderLabel);
    EXPECT_EQ(Part(m, 1)->text, mail::JobTitle(m->baslik));
    // The text's key is made of the job's kind and the number of the variant rolled for it, as in
    // isMaili_2_1.
    EXPECT_EQ(Part(m, 2)->text, Lang::Get()[*Lang::Find("isMaili_" + std::to_string(m->baslik) + "_" +
                                                         std::to_string(m->randomyazi))]);
    EXPECT_EQ(Button(m, 3), m->acceptButton);
    EXPECT_EQ(Button(m, 4), m->declineButton);
    EXPECT_EQ(Button(m, 5), m->closeButton);
    EXPECT_EQ(Part(m, 6)->text, "LEVEL 10");
    EXPECT_EQ(Part(m, 7)->text, "$" + ExtensionMethod::formatStringWithDot(m->parasiUpgile));
    EXPECT_EQ(Part(m, 9)->text, "Business Offer");
    EXPECT_NE(Part(m, 0)->text.find(".example"), std::string::npos);
    EXPECT_GE(m->sanspayi, 1);
    EXPECT_LE(m->sanspayi, 99);
    // The units follow from the level and the roll alone, so a panel can be recomputed without
    // rolling again.
    EXPECT_EQ(m->parasi, mail::JobUnits(10, m->sanspayi));
}

// A unit pays $6 before bonuses: 2500 units give $15.000, and a coupon bonus of 20 % raises that
// to $18.000. At level 1 with a roll of 1 there are 103 units, worth $618.
TEST_F(JobMail, TheWorkedExamplesOnAPanel) {
    SetCounts(1, 0, 0);
    GameManager::_Level = 10;
    OpenOffice();
    EmailManagerSelf* m = First<EmailManagerSelf>();
    m->sanspayi = 50;
    // Derives units, pay and texts from the fields as they stand now. Changing a field has no
    // effect on the labels before this call.
    m->Fill();
    EXPECT_EQ(m->parasi, 2500);
    EXPECT_EQ(Part(m, 7)->text, "$15.000");
    CouponShopUi::MailEarningCouponYuzde = 20;
    m->Fill();
    EXPECT_EQ(Part(m, 7)->text, "$18.000");

    m->Level = 1;
    m->sanspayi = 1;
    CouponShopUi::MailEarningCouponYuzde = 0;
    m->Fill();
    EXPECT_EQ(m->parasi, 103);
    EXPECT_EQ(m->parasiUpgile, 618);
    EXPECT_EQ(Part(m, 7)->text, "$618");
}

TEST_F(JobMail, TheMarketsMailUpgradeRaisesThePayByItsPercentage) {
    SetCounts(1, 0, 0);
    GameManager::_Level = 10;
    OpenOffice();
    EmailManagerSelf* m = First<EmailManagerSelf>();
    m->sanspayi = 50; // 2500 units, $15.000 without bonuses
    struct Case {
        int coupon, market, pay;
    };
    // The two bonuses multiply instead of adding up: 15000 with 20 % is 18000, and 10 % on top
    // makes 19800, where a sum of 30 % would give 19500. The last case, back at 15000, shows that
    // Fill starts from the units and not from the previous pay.
    for (const Case c : {Case{0, 10, 16500}, Case{0, 30, 19500}, Case{20, 10, 19800}, Case{0, 0, 15000}}) {
        CouponShopUi::MailEarningCouponYuzde = c.coupon;
        GameManager::MarketMailBirim = c.market;
        m->Fill();
        EXPECT_EQ(m->parasiUpgile, c.pay) << c.coupon << " % coupons, " << c.market << " % market";
        EXPECT_EQ(Part(m, 7)->text, "$" + ExtensionMethod::formatStringWithDot(c.pay));
    }
    GameManager::MarketMailBirim = 10;
    m->Fill();
    Show(m);
    ASSERT_TRUE(TapPart(m, 3));
    EXPECT_EQ(EPP::GetInt("SonisParasi"), 16500) << "the job is paid what the mail showed";
}

// The level is fixed when the panel is made. A mail for level 3 keeps its pay after the player
// reaches level 4 and can still be accepted.
TEST_F(JobMail, APanelKeepsItsLevelThroughALevelUp) {
    SetCounts(1, 0, 0);
    GameManager::_Level = 3;
    OpenOffice();
    EmailManagerSelf* m = First<EmailManagerSelf>();
    const std::string pay = Part(m, 7)->text;
    GameManager::_Level = 4;
    Show(m);
    EXPECT_EQ(m->Level, 3);
    EXPECT_EQ(Part(m, 6)->text, "LEVEL 3");
    EXPECT_EQ(Part(m, 7)->text, pay);
    EXPECT_TRUE(m->acceptButton->interactable);
}

TEST_F(JobMail, AChangeOfLanguageShowsWhenTheMailComesUpAgain) {
    SetCounts(1, 0, 0);
    GameManager::_Level = 10;
    EPP::SetInt("OyunailkGirismi", 1); // past the first start: the stored language counts
    // In this test the stored value 1 selects English and 2 Russian.
    EPP::SetInt("Dilimiz", 1);
    OpenOffice();
    EmailManagerSelf* m = First<EmailManagerSelf>();
    Show(m);
    EXPECT_EQ(ui_label(m->acceptButton), "Accept");
    const std::string pay = Part(m, 7)->text, title = Part(m, 1)->text;
    const int units = m->parasi;
    m->Close();
    Frames(1);
    EPP::SetInt("Dilimiz", 2); // chosen in the settings menu meanwhile
    // Showing the panel again is what renews its texts. The roll, the units and the pay must stay
    // as they were.
    Show(m);
    EXPECT_EQ(ui_label(m->acceptButton), "Принять");
    EXPECT_EQ(Part(m, 6)->text, "УРОВЕНЬ 10");
    EXPECT_EQ(Part(m, 9)->text, Lang::Of(Language::Russian).BusinessOfferText());
    EXPECT_EQ(Part(m, 2)->text, Lang::Of(Language::Russian)[*Lang::Find("isMaili_" + std::to_string(m->baslik) + "_" +
                                                                        std::to_string(m->randomyazi))]);
    EXPECT_EQ(Part(m, 1)->text, title) << "the job's title is the same English name in every language";
    EXPECT_EQ(Part(m, 7)->text, pay);
    EXPECT_EQ(m->parasi, units) << "nothing is rolled again";
    // Raised above the player's level 10 to bring up the hint, which names the level needed.
    m->Level = 11;
    Frames(1);
    EXPECT_EQ(m->hintLabel->text, "Требуется уровень: 11");
}

// Accept needs two things: no running task and a player at or above the mail's level. Decline
// needs neither.
TEST_F(JobMail, ButtonsFollowTheTaskAndTheLevel) {
    SetCounts(1, 0, 0);
    GameManager::_Level = 5;
    OpenOffice();
    EmailManagerSelf* m = First<EmailManagerSelf>();
    Show(m);
    EXPECT_TRUE(m->acceptButton->interactable);
    EXPECT_EQ(m->hintLabel->text, "");

    GameManager::isAlindimi = true; // a course runs
    Frames(1);
    EXPECT_FALSE(m->acceptButton->interactable);
    EXPECT_TRUE(m->declineButton->interactable);
    EXPECT_FALSE(m->hintLabel->text.empty());
    const int before = Emailinbox::isSayisi;
    // Called directly, past the disabled button: the method has to refuse by itself, leaving the
    // count, the panel and the stored pay untouched.
    m->Accept();
    EXPECT_EQ(Emailinbox::isSayisi, before) << "refused while a task runs";
    EXPECT_FALSE(m->answered());
    EXPECT_EQ(EPP::GetInt("SonisParasi"), 0);

    GameManager::isAlindimi = false;
    Frames(1);
    EXPECT_TRUE(m->acceptButton->interactable);

    m->Level = 6; // meant for a level above the player's
    Frames(1);
    EXPECT_FALSE(m->acceptButton->interactable);
    EXPECT_TRUE(m->declineButton->interactable);
    EXPECT_NE(m->hintLabel->text.find("6"), std::string::npos);
}

// Accepting hands the job over in two places, the prefs and the GameManager flags, and both must
// agree, because the office continues a running job from them after a restart.
TEST_F(JobMail, AcceptWritesTheJobAndClosesTheInbox) {
    SetCounts(2, 0, 0);
    GameManager::_Level = 10;
    EPP::SetInt("YapilanToplamBasvuru", 4);
    // Accepting overwrites this 9 with the 2 applications counted in ilanManager, whereas the
    // total above is raised by one, from 4 to 5.
    EPP::SetInt("YapilanAnlikBasvuru", 9);
    OpenOffice();
    EmailManagerSelf* m = First<EmailManagerSelf>();
    Show(m);
    BackgroundAktif::Aktif = true;
    ie::Node* arrows = engine->FindAny("EmailSagSol");
    if (arrows) arrows->SetActive(true);
    // Copied before the tap, since the panel is removed soon after it and m must not be read then.
    const int pay = m->parasiUpgile, units = m->parasi, kind = m->baslik;
    ilanManager::yapilanbasvuru = 2; // applications made on the job board in this run

    ASSERT_TRUE(TapPart(m, 3));
    EXPECT_EQ(EPP::GetInt("SonisParasi"), pay);
    EXPECT_EQ(EPP::GetInt("SonisUniti"), units);
    EXPECT_EQ(EPP::GetInt("MailType"), kind);
    EXPECT_EQ(EPP::GetString("SonBaslik"), mail::JobTitle(kind));
    EXPECT_EQ(EPP::GetInt("isMailSayisi"), 1);
    EXPECT_EQ(Emailinbox::isSayisi, 1);
    EXPECT_EQ(EPP::GetInt("YapilanToplamBasvuru"), 5);
    EXPECT_EQ(GameManager::_Basvurulan_is, 5);
    EXPECT_EQ(EPP::GetInt("YapilanAnlikBasvuru"), 2);
    EXPECT_TRUE(GameManager::isAlindimi);
    EXPECT_TRUE(GameManager::EmailAlindimi);
    EXPECT_EQ(EPP::GetInt("isAlindimi"), 1);
    EXPECT_EQ(EPP::GetInt("EmailAlindimi"), 1);
    EXPECT_FALSE(BackgroundAktif::Aktif);
    EXPECT_FALSE(GameManager::inboxopened);
    if (arrows) {
        EXPECT_FALSE(arrows->activeSelf());
    }
    // An answered panel no longer counts at once, though its node stays among the children until a
    // later frame.
    EXPECT_EQ(Panels().size(), 1u);
    Frames(2);
    EXPECT_EQ(Email()->childCount(), 1u) << "the accepted panel is removed";
}

TEST_F(JobMail, DecliningShowsTheNeighbour) {
    SetCounts(3, 0, 0);
    OpenOffice();
    // Holds the panels in their original order. A declined one is about to be destroyed, so its
    // entry must not be used after that.
    auto list = Panels<EmailManagerSelf>();
    ASSERT_EQ(list.size(), 3u);
    // Any other than the first: the one before it comes up.
    Show(list[2]);
    ASSERT_TRUE(TapPart(list[2], 4));
    EXPECT_TRUE(list[1]->node()->activeSelf());
    EXPECT_FALSE(list[0]->node()->activeSelf());
    EXPECT_EQ(Emailinbox::isSayisi, 2);
    EXPECT_EQ(EPP::GetInt("isMailSayisi"), 2);
    // The first: the next one comes up.
    Show(list[0]);
    ASSERT_TRUE(TapPart(list[0], 4));
    EXPECT_TRUE(list[1]->node()->activeSelf());
    EXPECT_TRUE(GameManager::inboxopened);
    // The last one: nothing to show, the inbox closes and undims.
    BackgroundAktif::Aktif = true;
    // With the list empty there is no neighbour to bring up. The dimming and the open flag must be
    // cleared here, or the office would stay covered.
    ASSERT_TRUE(TapPart(list[1], 4));
    EXPECT_FALSE(BackgroundAktif::Aktif);
    EXPECT_FALSE(GameManager::inboxopened);
    EXPECT_EQ(Emailinbox::isSayisi, 0);
    Frames(1);
    EXPECT_EQ(Email()->childCount(), 0u);
}

// The bar keeps the position of the shown mail in emailnum, counted from 0, and a decline shifts
// the positions behind it. With mails A B C D, declining C shows B at 1, and the right arrow then
// leads to D. Two steps left reach A. Declining A shows B at 0, and right leads to D again.
TEST_F(JobMail, TheBarsArrowsGoOnFromTheMailShownAfterADecline) {
    SetCounts(4, 0, 0);
    OpenOffice();
    BottomButtons* bar = BottomButtons::Find();
    ASSERT_NE(bar, nullptr) << "the office has no bottom bar";
    auto list = Panels<EmailManagerSelf>();
    bar->Emailinboxopen();
    bar->EmailSag();
    bar->EmailSag(); // the third mail
    Frames(1);
    ASSERT_TRUE(list[2]->node()->activeSelf());
    list[2]->Decline();
    Frames(1);
    EXPECT_TRUE(list[1]->node()->activeSelf());
    // Without this correction the bar would still stand at 2, and the next step to the right would
    // miss D.
    EXPECT_EQ(bar->emailnum, 1);
    bar->EmailSag(); // on to the former fourth, now the third
    Frames(1);
    EXPECT_TRUE(list[3]->node()->activeSelf());
    EXPECT_FALSE(list[1]->node()->activeSelf());
    bar->EmailSol();
    bar->EmailSol();
    Frames(1);
    EXPECT_TRUE(list[0]->node()->activeSelf());
    // Declining the first brings up the next, which takes the first place.
    list[0]->Decline();
    Frames(1);
    EXPECT_TRUE(list[1]->node()->activeSelf());
    EXPECT_EQ(bar->emailnum, 0);
    bar->EmailSag();
    Frames(1);
    EXPECT_TRUE(list[3]->node()->activeSelf());
}

TEST_F(JobMail, DeclineWorksWhileATaskRunsAndCloseKeepsTheMail) {
    SetCounts(2, 0, 0);
    OpenOffice();
    // Set after opening, as if a job had been taken earlier: closing and declining must not depend
    // on the task.
    GameManager::isAlindimi = true;
    GameManager::EmailAlindimi = true;
    EmailManagerSelf* m = First<EmailManagerSelf>();
    Show(m);
    BackgroundAktif::Aktif = true;
    ASSERT_TRUE(TapPart(m, 5));
    EXPECT_FALSE(GameManager::inboxopened);
    EXPECT_FALSE(BackgroundAktif::Aktif);
    EXPECT_FALSE(m->node()->activeSelf());
    // Closing hides the mail without answering it, so the count stays and it can be shown again.
    EXPECT_EQ(Emailinbox::isSayisi, 2);
    Show(m);
    ASSERT_TRUE(TapPart(m, 4));
    EXPECT_EQ(Emailinbox::isSayisi, 1);
}

TEST_F(JobMail, ATakenJobIsWorkedOffAndPaid) {
    SetCounts(1, 0, 0);
    GameManager::_Level = 1;
    OpenOffice();
    EmailManagerSelf* m = First<EmailManagerSelf>();
    // The smallest roll at level 1 keeps the job short enough to be worked off by tapping.
    m->sanspayi = 1;
    m->Fill(); // 103 units, $618
    const std::string jobTitle = mail::JobTitle(m->baslik);
    Show(m);
    ASSERT_TRUE(TapPart(m, 3));
    // The task label shows the job and, a moment later, its pay.
    ie::Node* title = engine->FindAny("isBaslikUi");
    ASSERT_NE(title, nullptr);
    // Longer than the 0.2 s after which the label looks up the pay.
    Wait(0.3);
    EXPECT_EQ(title->As<ie::Label>()->text, jobTitle);
    isBaslikUi* label = title->GetBehaviour<isBaslikUi>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->_Fiyat->text, "$618");
    EXPECT_EQ(EPP::GetInt("KazanilanMailParasi"), 618);

    // Taken after accepting and before the first tap, so the differences below are the reward for
    // the finished job alone.
    const double money = GameManager::_Para;
    const int64_t rep = GameManager::_Reputation, coupons = CouponShopUi::alinacakCoupon;
    ie::Node* area = engine->Find("WorkArea");
    ASSERT_NE(area, nullptr);
    int taps = 0;
    // The limit ends the loop if the job never finishes. The check on isAlindimi below then
    // reports it.
    while (GameManager::isAlindimi && taps < 400) {
        std::string why;
        ASSERT_TRUE(engine->Tap(area, &why)) << why;
        // A quarter of a second between taps at 60 frames a second gives the office time to handle
        // one before the next.
        Frames(15);
        ++taps;
    }
    EXPECT_FALSE(GameManager::isAlindimi);
    EXPECT_FALSE(GameManager::EmailAlindimi);
    EXPECT_DOUBLE_EQ(GameManager::_Para, money + 618);
    EXPECT_EQ(GameManager::_Reputation, rep + 20);
    EXPECT_EQ(CouponShopUi::alinacakCoupon, coupons + 20);
    EXPECT_EQ(infoManager::infoNum, 1);
    // 103 / 2.5 is 41.2, and the fraction is dropped.
    EXPECT_EQ(GameManager::_Exp, 41) << "the bar's maximum, 103 / 2.5";
}

// Sets up a job that was already running when the office opens, in the prefs as well as in the
// flags, without any mail being accepted in this run.
TEST_F(JobMail, TheTaskLabelAtTheOfficeStart) {
    EPP::SetString("SonBaslik", "Web Design");
    EPP::SetInt("SonisParasi", 1234567);
    EPP::SetInt("isAlindimi", 1);
    EPP::SetInt("EmailAlindimi", 1);
    GameManager::isAlindimi = true;
    GameManager::EmailAlindimi = true;
    OpenOffice();
    isBaslikUi* label = engine->FindAny("isBaslikUi")->GetBehaviour<isBaslikUi>();
    EXPECT_EQ(label->baslik->text, "Web Design");
    EXPECT_EQ(label->_Fiyat->text, "") << "the pay follows after 0.2 s";
    Wait(0.25);
    EXPECT_EQ(label->_Fiyat->text, "$1.234.567");
    EXPECT_EQ(label->fiyatayarla, 1234567);
    EXPECT_EQ(EPP::GetInt("KazanilanMailParasi"), 1234567);

    // A course shows its title without a pay.
    GameManager::EmailAlindimi = false;
    GameManager::EgitimYapiliyor = true;
    // For a course the check empties the pay label but leaves the stored pay of the last mail job
    // alone.
    label->PaymentCheck();
    EXPECT_EQ(label->_Fiyat->text, "");
    EXPECT_EQ(EPP::GetInt("KazanilanMailParasi"), 1234567);
}

// Plays the whole path with nothing prepared: boot, waiting mails, arrivals, accepting, working
// and pay.
TEST_F(JobMail, FromAFreshSaveToTheFirstPayday) {
    // The boot leaves three job mails; the inbox rebuilds them and more arrive.
    ResetAllGameState();
    // A new engine after the reset, so the boot starts from a fresh save and not from the
    // fixture's returning player.
    NewEngine();
    engine->LoadSceneNow("Loading");
    // Ten seconds of engine time at most, so a boot that gets stuck fails at the check of the
    // scene name instead of running forever.
    const double end = engine->timeExact() + 10;
    while (engine->sceneName() != "Sahne" && engine->timeExact() < end) Frames(1);
    ASSERT_EQ(engine->sceneName(), "Sahne");
    Frames(2);
    EXPECT_EQ(Panels<EmailManagerSelf>().size(), 3u);
    // Longer than the longest interval of 15 s, so at least one mail joins the three from the
    // boot.
    Wait(20);
    EXPECT_GE(Emailinbox::Waiting(), 4);

    EmailManagerSelf* m = First<EmailManagerSelf>();
    // The roll is left to chance here, so the pay is read from the panel while it still exists and
    // compared with the money at the end.
    const int pay = m->parasiUpgile;
    const int waiting = Emailinbox::Waiting();
    Show(m);
    ASSERT_TRUE(TapPart(m, 3));
    EXPECT_EQ(Emailinbox::Waiting(), waiting - 1);
    const double money = GameManager::_Para;
    ie::Node* area = engine->Find("WorkArea");
    for (int taps = 0; GameManager::isAlindimi && taps < 400; ++taps) {
        ASSERT_TRUE(engine->Tap(area));
        Frames(15);
    }
    EXPECT_DOUBLE_EQ(GameManager::_Para, money + pay);
    EXPECT_EQ(EPP::GetInt("KazanilanMailParasi"), pay);
    EXPECT_EQ(infoManager::infoNum, 1);
}

} // namespace
