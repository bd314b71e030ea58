/*
 * Turns one luck roll and the player's level into a hacker mail, then carries out the player's
 * answer. Roll draws the numbers, Fill derives units, pay and labels from them, so the draws have
 * to come first. Accepting passes the job on, then updates the stored hack skill and hack record,
 * and that record decides whether the prison scene loads.
 */
#include "mail/BlackEmailManager.h"

#include <string>

#include "base/CouponShopUi.h"
#include "base/Lang.h"
#include "base/Player.h"
#include "base/arith.h"
#include "base/stored_keys.h"
#include "base/wallet.h"
#include "core/ExtensionMethod.h"
#include "core/GameManager.h"
#include "kit/SoundManager.h"
#include "mail/Emailinbox.h"
#include "mail/mail_rules.h"
#include "mail/mail_texts.h"
#include "platform/engine.h"

void BlackEmailManager::Awake() {
    MailPanel::Awake();
    Roll();
}

void BlackEmailManager::Roll() {
    // Below level 4 the mail matches the player; from 4 on it lands up to one level either side,
    // so a level 10 player sees 9 to 11.
    Level = GameManager::_Level < 4 ? GameManager::_Level : WrapAdd(GameManager::_Level, Emailinbox::Draw(-1, 1));
    sanspayi = Emailinbox::Draw(1, 99);
    node()->pos = {0, 0};
    Fill();
}

void BlackEmailManager::Fill() {
    // Units follow the player's level, not the mail's own Level, so a mail marked one level higher
    // is not bigger for it.
    parasi = mail::HackUnits(GameManager::_Level, sanspayi);
    parasiupgile = mail::HackPay(parasi, CouponShopUi::MailEarningCouponYuzde);
    if (titleLabel) titleLabel->text = mail::HackerSubject(sanspayi);
    if (levelLabel) levelLabel->text = mail::kHackerLevelText;
    if (payLabel) payLabel->text = "$" + ExtensionMethod::formatStringWithDot(parasiupgile);
    ApplyLanguage();
}

void BlackEmailManager::ShowTexts() {
    if (textLabel) textLabel->text = Lang::Get().BlackMaili_1_Yazi();
}

void BlackEmailManager::RefreshButtons() {
    if (!acceptButton || !declineButton) return;
    if (GameManager::isAlindimi) {
        acceptButton->interactable = false;
        SetHint(Hint::Busy);
    } else if (GameManager::_Level < Level) {
        acceptButton->interactable = false;
        declineButton->interactable = true;
        SetHint(Hint::Level, Level);
    } else {
        acceptButton->interactable = true;
        declineButton->interactable = true;
        SetHint(Hint::None);
    }
}

void BlackEmailManager::Accept() {
    if (answered() || GameManager::isAlindimi || GameManager::EmailAlindimi) return;
    TakeJob(mail::MailKind::Hacker, parasiupgile, parasi, titleLabel ? titleLabel->text : mail::HackerSubject(sanspayi),
            kit::MailType::NetworkSecurity);

    // The sum starts from the stored skill, so the field in memory is brought in line with the
    // store.
    Player::HackSkill = WrapAdd(keys::HackSkill.Get(), 10);
    keys::HackSkill.Set(Player::HackSkill);

    Leave(0.05f);
    HideInboxChrome();

    GameManager::HackStat = WrapAdd(GameManager::HackStat, 1);
    keys::HackStat.Set(GameManager::HackStat);
    // Widened to 64 bits so that adding the tolerance cannot overflow. With a stored protection of
    // 0, a record of 5 still passes and 6 means arrest.
    if (int64_t{GameManager::HackStat} > int64_t{keys::HackYakalanma.Get()} + kFreeHacks) {
        GameManager::injail = true;
        keys::inJail.Set(1);
        ie::Engine::Current().LoadScene("Hapishane");
        // Whole-number division: 1000 loses 333.
        wallet::LoseMoney(GameManager::_Para / 3);
    }
    SoundManager::Click();
}

void BlackEmailManager::Decline() { Dismiss(mail::MailKind::Hacker); }
