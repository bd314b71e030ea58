/*
 * Rolls a spam mail's content and outcome once, shows it, and settles the player's choice. Roll
 * draws the numbers and Fill turns them into a money change and texts, so the outcome is fixed
 * before any tap. A change of language runs ShowTexts alone and draws nothing anew.
 */
#include "mail/SpamMailManager.h"

#include <string>

#include "base/Lang.h"
#include "base/stored_keys.h"
#include "core/GameManager.h"
#include "kit/SoundManager.h"
#include "mail/Emailinbox.h"
#include "mail/mail_rules.h"
#include "mail/mail_texts.h"

void SpamMailManager::Awake() {
    MailPanel::Awake();
    Roll();
}

void SpamMailManager::Roll() {
    iyikotu = Emailinbox::Draw(1, 4);
    randomyazi = Emailinbox::Draw(1, 2);
    node()->pos = {0, 0};
    baslik = Emailinbox::Draw(1, 4);
    gonderenmail = Emailinbox::Draw(1, mail::kSenderCount);
    Fill();
}

void SpamMailManager::Fill() {
    parasi = mail::SpamChange(GameManager::_Para, iyikotu);
    const mail::Sender& sender = mail::SpamSender(gonderenmail);
    if (senderLabel) senderLabel->text = sender.address;
    if (avatar) avatar->sprite = sender.avatar;
    ApplyLanguage();
}

void SpamMailManager::ShowTexts() {
    const Lang& lang = Lang::Get();
    // Subject 3 with variant 2 uses the keys SpamMaili_3_Baslik and SpamMaili_3_2; a key that
    // isn't found leaves its label empty.
    const std::string stem = "SpamMaili_" + std::to_string(baslik);
    if (titleLabel) {
        auto id = Lang::Find(stem + "_Baslik");
        titleLabel->text = id ? lang[*id] : "";
    }
    if (textLabel) {
        auto id = Lang::Find(stem + "_" + std::to_string(randomyazi));
        textLabel->text = id ? lang[*id] : "";
    }
}

void SpamMailManager::RefreshButtons() {
    // Once refused, the answer stays off until the office rebuilds the inbox.
    if (GameManager::isAlindimi && acceptButton) acceptButton->interactable = false;
    // Tests the button, not the job flag, so the hint stays for as long as the answer is off.
    SetHint(acceptButton && !acceptButton->interactable ? Hint::Busy : Hint::None);
}

void SpamMailManager::Answer() {
    // The flag is tested here too, since the button only follows it at the next refresh.
    if (answered() || GameManager::isAlindimi) return;
    GameManager::spamGeldi = true;
    keys::SpamParasi.Set(parasi);
    Emailinbox::AddWaiting(mail::MailKind::Spam, -1);
    const bool last = OnlyMailLeft();
    // The short delay keeps the node among its siblings for ShowNeighbour below.
    Leave(0.05f);
    if (last) HideInboxChrome();
    SoundManager::Click();
    ShowNeighbour();
}

void SpamMailManager::Delete() {
    if (answered()) return;
    Emailinbox::AddWaiting(mail::MailKind::Spam, -1);
    if (OnlyMailLeft()) HideInboxChrome();
    else SoundManager::Click();
    ShowNeighbour();
    Leave(0.0f);
}
