/*
 * Turns taps on the bar into panels shown, panels hidden and scenes loaded. Start looks up the
 * panels and runs Update once; from then on Update keeps the count label and the badge in step
 * with the mail counters. The inbox methods share emailnum, the index of the mail panel on show,
 * which opening the inbox puts back to 0. Opening a panel raises BackgroundAktif::Aktif through
 * Dim, and the flag stays up until a closing method such as Emailinboxclose clears it.
 */
#include "ui/BottomButtons.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "base/EmailinboxState.h"
#include "base/stored_keys.h"
#include "core/GameManager.h"
#include "core/GunveSaat.h"
#include "kit/BackgroundAktif.h"
#include "kit/SoundManager.h"
#include "platform/engine.h"

IE_STATE_DEFINE(BottomButtons, IE_BOTTOMBUTTONS_FIELDS);

namespace {
using ie::Show;

// A panel set beforehand wins over the lookup by name; without an engine the result is null.
ie::Node* FindPanel(ie::Node* given, const char* name) {
    if (given) return given;
    ie::Engine* e = ie::Engine::CurrentOrNull();
    return e ? e->FindAny(name) : nullptr;
}

void Load(const char* scene) { ie::Engine::Current().LoadScene(scene); }

} // namespace

BottomButtons* BottomButtons::Find() {
    ie::Engine* e = ie::Engine::CurrentOrNull();
    ie::Node* n = e ? e->FindAny("BottomButtons") : nullptr;
    return n ? n->GetBehaviour<BottomButtons>() : nullptr;
}

int BottomButtons::InboxCount() {
    // The first cast makes both additions 64-bit, so large counters cannot overflow before the
    // clamp: 2,000,000,000 + 2,000,000,000 + 0 ends as 2,147,483,647.
    int64_t sum = static_cast<int64_t>(EmailinboxState::isSayisi) + EmailinboxState::SpamSayisi + EmailinboxState::HackSayisi;
    return static_cast<int>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

void BottomButtons::Start() {
    EmailBox = FindPanel(EmailBox, "Email");
    AppSystems = FindPanel(AppSystems, "AppSystems");
    EmailSagSol = FindPanel(EmailSagSol, "EmailSagSol");
    Egitimler = FindPanel(Egitimler, "Egitimler");
    LeaderBoard = FindPanel(LeaderBoard, "LeaderBoard");
    Menu = FindPanel(Menu, "Menu");
    LamaGift = FindPanel(LamaGift, "LlamaGiftPanel");
    Show(EmailSagSol, false);
    // Fills the label and sets the badge at once instead of leaving them until the next frame.
    Update(0.0f);
}

void BottomButtons::Update(float) {
    const int count = InboxCount();
    // shownCount_ starts empty, which differs from every number, so even a first count of 0 is
    // written. Without a label it stays empty, and a label set later still gets its text.
    if (inboxkactext && count != shownCount_) {
        shownCount_ = count;
        shownInbox = std::to_string(count);
        inboxkactext->text = shownInbox;
    }
    shownEmail = emailnum;
    if (inboxBadge && inboxBadge->activeSelf() != (count != 0)) inboxBadge->SetActive(count != 0);
}

void BottomButtons::Dim() { BackgroundAktif::Aktif = true; }

void BottomButtons::SaveClock() {
    keys::Exp.Set(GameManager::_Exp);
    keys::SaatKac.Set(GunveSaat::saat_int);
}

// ---- inbox --------------------------------------------------------------------------------

void BottomButtons::Emailinboxopen() {
    SoundManager::Click();
    // Without mail panels there is nothing to show, and a dimmed screen with nothing to
    // close would trap the player.
    if (!EmailBox || EmailBox->childCount() == 0) {
        if (onEmptyInbox) onEmptyInbox();
        return;
    }
    // Opening starts at the first mail, wherever the arrows had left the index.
    emailnum = 0;
    Show(EmailBox, true);
    Show(EmailBox->child(0), true);
    Show(EmailSagSol, true);
    GameManager::inboxopened = true;
    Show(Egitimler, false);
    Show(LeaderBoard, false);
    Dim();
}

void BottomButtons::EmailSag() {
    SoundManager::Click();
    if (!EmailBox) return;
    const int count = static_cast<int>(EmailBox->childCount());
    // At the last mail the index stays put. With 3 mails and emailnum 1, child 1 is hidden and
    // child 2 shown; the next tap finds 2 < 2 false and moves nothing.
    if (emailnum < count - 1) {
        Show(EmailBox->child(static_cast<size_t>(std::max(emailnum, 0))), false);
        emailnum = std::max(emailnum, 0) + 1;
        Show(EmailBox->child(static_cast<size_t>(emailnum)), true);
    }
    Show(EmailSagSol, true);
    GameManager::inboxopened = true;
}

void BottomButtons::EmailSol() {
    SoundManager::Click();
    if (!EmailBox) return;
    const int count = static_cast<int>(EmailBox->childCount());
    if (emailnum > 0) {
        // A mail answered meanwhile may have left the shown index past the end.
        if (emailnum < count) Show(EmailBox->child(static_cast<size_t>(emailnum)), false);
        // With emailnum 4 and only 3 panels left, min(4, 3) - 1 = 2 shows the last one. With no
        // panels left the result is -1, so nothing is shown and the index goes back to 0.
        emailnum = std::min(emailnum, count) - 1;
        if (emailnum >= 0) Show(EmailBox->child(static_cast<size_t>(emailnum)), true);
        emailnum = std::max(emailnum, 0);
    }
    Show(EmailSagSol, true);
    GameManager::inboxopened = true;
}

// EmailBox itself is not hidden here: this only takes away the arrows, the inbox flag and the
// dimming, so the panel has to be hidden by whoever closes it.
void BottomButtons::Emailinboxclose() {
    SoundManager::Click();
    Show(EmailSagSol, false);
    GameManager::inboxopened = false;
    BackgroundAktif::Aktif = false;
}

// ---- panels -------------------------------------------------------------------------------

void BottomButtons::LeaderBoardPage() {
    SoundManager::Click();
    Show(LeaderBoard, true);
    Show(Egitimler, false);
    Dim();
}

void BottomButtons::EgitimlerPage() {
    SoundManager::Click();
    Show(Egitimler, true);
    Show(LeaderBoard, false);
    Dim();
}

void BottomButtons::MenuBut() {
    SoundManager::Click();
    Dim();
    Show(Menu, true);
}

void BottomButtons::BoosterOpen() {
    SoundManager::Click();
    Dim();
    Show(Egitimler, false);
    Show(LeaderBoard, false);
    Show(Menu, false);
    Show(ie::Engine::Current().FindAny("MailBoosterSatinAl"), true);
}

void BottomButtons::TimerOpen() {
    SoundManager::Click();
    // Leaves before Dim, so a refused tap plays its click but does not leave the screen dimmed
    // with no panel open.
    if (keys::ZmnTommy.Get() == 3) return;
    Dim();
    Show(Egitimler, false);
    Show(LeaderBoard, false);
    Show(Menu, false);
    Show(ie::Engine::Current().FindAny("ShopTimePacks"), true);
}

void BottomButtons::LamaGiftOpen() {
    SoundManager::Click();
    Show(Egitimler, false);
    Show(LeaderBoard, false);
    Show(Menu, false);
    Show(LamaGift, true);
    Dim();
}

// ---- screens ------------------------------------------------------------------------------

void BottomButtons::Createapp() {
    SoundManager::Click();
    Load("CreateGames");
    SaveClock();
}

void BottomButtons::Statsapp() {
    SoundManager::Click();
    Load("Games");
    SaveClock();
}

// Loads the same scene as Statsapp, but without writing "Exp" and "SaatKac".
void BottomButtons::GameDev() {
    SoundManager::Click();
    Load("Games");
}

void BottomButtons::HireCalisanPage() {
    SoundManager::Click();
    Load("Freelancers");
}

void BottomButtons::MiningPage() {
    SoundManager::Click();
    Load("Mining");
}

void BottomButtons::Map() {
    SoundManager::Click();
    Load("Map");
}

void BottomButtons::investSimdilikPage() {
    SoundManager::Click();
    Load("invest");
}

void BottomButtons::ShopOpen() {
    SoundManager::Click();
    Load("eShop");
    // AcmaDahada::ShopSeen reads this 1, which takes the "new" marker off the shop button.
    keys::shoptiklandi.Set(1);
}

