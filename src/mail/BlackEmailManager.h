// A hacker mail, from level 16 on: an illegal job that pays well and trains the hack skill
// at once, but each one accepted raises the hack record; a record above the player's
// protection ends in jail with a third of the money gone.
//
// Children by position: 0 sender, 1 subject, 2 text, 3 accept, 4 decline, 5 close,
// 6 level, 7 payment.
#pragma once

#include "mail/MailPanel.h"

class BlackEmailManager : public MailPanel {
public:
    int sanspayi = 0;     ///< luck roll, 1 to 99; also the subject's number
    int Level = 0;        ///< level the mail is meant for
    int parasi = 0;       ///< work units
    int parasiupgile = 0; ///< pay with the coupon bonus

    ie::Label* levelLabel = nullptr;
    ie::Label* payLabel = nullptr;

    // Tolerance of the hack record: the arrest comes when it exceeds "HackYakalanma" + 5.
    static constexpr int kFreeHacks = 5;

    void Awake() override; ///< rolls and shows the content

    void Roll();
    void Fill(); ///< units and pay from sanspayi and the level now, and the texts

    void Accept();
    void Decline();

protected:
    void RefreshButtons() override;
    void ShowTexts() override;
};
