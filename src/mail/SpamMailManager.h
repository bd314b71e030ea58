// A spam mail: a prize promised by a stranger. Answering it gambles with the money: the
// change is fixed when the panel is made (a 25th of the money lost, nothing, or won) and
// the office applies it three seconds after the answer.
//
// Children by position: 0 sender, 1 subject, 2 text, 3 answer, 4 delete, 5 close.
#pragma once

#include "mail/MailPanel.h"

class SpamMailManager : public MailPanel {
public:
    int baslik = 0;       ///< subject, 1 to 4
    int randomyazi = 0;   ///< text variant, 1 to 2
    int iyikotu = 0;      ///< outcome: 1 and 2 lose, 3 nothing, 4 win
    int gonderenmail = 0; ///< sender, 1 to 11
    int parasi = 0;       ///< money change if answered

    void Awake() override; ///< rolls and shows the content

    void Roll();
    void Fill(); ///< the change from the money now, and the texts

    void Answer();
    void Delete();

protected:
    void RefreshButtons() override;
    void ShowTexts() override;
};
