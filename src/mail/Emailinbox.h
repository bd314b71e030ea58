// The inbox: mails waiting, by kind, and the extra capacity bought.
#pragma once

#include "platform/behaviour.h"

class Emailinbox : public ie::Behaviour {
public:
    static int isSayisi;    ///< job mails waiting; "isMailSayisi"
    static int SpamSayisi;  ///< spam mails waiting; "SpamMailSayisi"
    static int HackSayisi;  ///< hacker mails waiting; "HackMailSayisi"
    static int inbox;       ///< all mails waiting (the boot sets it to the sum of the three)
    static int ekstraemail; ///< extra inbox capacity

    // Puts every static above back to its program-start value.
    static void ResetStatics();
};
