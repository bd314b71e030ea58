/*
 * Makes up a client's job offer from random draws and hands it to the office when accepted. Roll
 * fixes the luck, category, text variant, sender and level; Fill turns them into units, pay and
 * sender details, then has the base panel show the language-dependent texts. Because those draws
 * are kept in fields, the texts can be shown again without changing the offer.
 */
#include "mail/EmailManagerSelf.h"

#include <string>

#include "base/CouponShopUi.h"
#include "base/Lang.h"
#include "base/market_upgrades.h"
#include "core/ExtensionMethod.h"
#include "core/GameManager.h"
#include "kit/SoundManager.h"
#include "mail/Emailinbox.h"
#include "mail/mail_rules.h"
#include "mail/mail_texts.h"

void EmailManagerSelf::Awake() {
    MailPanel::Awake();
    Roll();
}

void EmailManagerSelf::Roll() {
    sanspayi = Emailinbox::Draw(1, 99);
    // A copy, so a level gained while the mail waits does not change its units or pay.
    Level = GameManager::_Level;
    node()->pos = {0, 0};
    baslik = Emailinbox::Draw(1, mail::kJobCategories);
    randomyazi = Emailinbox::Draw(1, 3);
    gonderenmail = Emailinbox::Draw(1, mail::kSenderCount);
    Fill();
}

void EmailManagerSelf::Fill() {
    parasi = mail::JobUnits(Level, sanspayi);
    // The coupon bonus, then the black market's mail upgrade on top, by the percentage it shows.
    parasiUpgile = market::MailPay(mail::JobPay(parasi, CouponShopUi::MailEarningCouponYuzde));
    const mail::Sender& sender = mail::JobSender(gonderenmail);
    if (senderLabel) senderLabel->text = sender.address;
    if (avatar) avatar->sprite = sender.avatar;
    if (payLabel) payLabel->text = "$" + ExtensionMethod::formatStringWithDot(parasiUpgile);
    ApplyLanguage();
}

void EmailManagerSelf::ShowTexts() {
    const Lang& lang = Lang::Get();
    const std::string title = mail::JobTitle(baslik);
    if (titleLabel) titleLabel->text = title;
    if (textLabel) {
        // Category 3 with variant 2 looks up "isMaili_3_2". A key that is not found leaves the
        // text empty.
        const std::string key = "isMaili_" + std::to_string(baslik) + "_" + std::to_string(randomyazi);
        auto id = Lang::Find(key);
        textLabel->text = id ? lang[*id] : "";
    }
    if (categoryLabel) {
        // The title stays the fixed English name; players of other languages see their own word below it.
        auto id = Lang::Find("isMaili_" + std::to_string(baslik) + "_Baslik");
        const std::string local = id ? lang[*id] : "";
        // Left empty when the local word equals the title, so the same word is not shown twice.
        categoryLabel->text = local == title ? "" : local;
    }
    if (levelLabel) levelLabel->text = lang.Leveltext() + " " + std::to_string(Level);
    if (offerLabel) offerLabel->text = lang.BusinessOfferText();
}

void EmailManagerSelf::RefreshButtons() {
    if (!acceptButton || !declineButton) return;
    if (GameManager::isAlindimi) acceptButton->interactable = false;
    if (GameManager::_Level < Level) {
        acceptButton->interactable = false;
        // A mail above the player's level can be declined even while another job runs.
        declineButton->interactable = true;
    } else if (!GameManager::isAlindimi && !GameManager::EmailAlindimi) {
        acceptButton->interactable = true;
        declineButton->interactable = true;
    }
    // The level hint goes first: finishing the current job would not make this mail acceptable.
    if (GameManager::_Level < Level) SetHint(Hint::Level, Level);
    else if (GameManager::isAlindimi) SetHint(Hint::Busy);
    else SetHint(Hint::None);
}

void EmailManagerSelf::Accept() {
    if (answered() || GameManager::isAlindimi) return;
    // The category number is cast straight to kit::MailType, so the job categories and that enum
    // must keep the same numbering.
    TakeJob(mail::MailKind::Job, parasiUpgile, parasi, mail::JobTitle(baslik), static_cast<kit::MailType>(baslik));
    Leave(0.01f);
    HideInboxChrome();
    SoundManager::Click();
}

void EmailManagerSelf::Decline() { Dismiss(mail::MailKind::Job); }
