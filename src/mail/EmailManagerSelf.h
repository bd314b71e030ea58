// A job mail: a client's offer with a category, a request, the level it is meant for and
// the pay. Its content is rolled when the panel is made and never stored; accepting it
// makes it the office's current job.
//
// Children by position: 0 sender, 1 title, 2 request text, 3 accept, 4 decline, 5 close,
// 6 level, 7 payment, 8 the category in the player's language, 9 offer.
#pragma once

#include <cstdint>

#include "mail/MailPanel.h"

class EmailManagerSelf : public MailPanel {
public:
    int sanspayi = 0;     ///< luck roll, 1 to 99
    int Level = 0;        ///< level the job is meant for: the player's when made
    int baslik = 0;       ///< category, 1 to 8
    int randomyazi = 0;   ///< request text variant, 1 to 3
    int gonderenmail = 0; ///< sender, 1 to 11
    int parasi = 0;       ///< work units
    int parasiUpgile = 0; ///< pay with the coupon bonus

    ie::Label* levelLabel = nullptr;
    ie::Label* payLabel = nullptr;
    ie::Label* categoryLabel = nullptr;
    ie::Label* offerLabel = nullptr;

    void Awake() override; ///< rolls and shows the content

    // Rolls the content anew from the current level and bonus.
    void Roll();
    // Computes units and pay from sanspayi and Level and puts every text on the panel.
    void Fill();

    void Accept();
    void Decline();

protected:
    void RefreshButtons() override;
    void ShowTexts() override;
};
