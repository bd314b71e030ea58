// The inbox's counts that outlive the office: the boot loads them, the bottom bar shows them
// and the inbox (mail/Emailinbox.h, which derives from this) keeps them.
#pragma once

#include "base/state_table.h"

#define IE_EMAILINBOX_STATE_FIELDS(X)                                           \
    X(int, isSayisi, 0)    /* job mails waiting; "isMailSayisi" */              \
    X(int, SpamSayisi, 0)  /* spam mails waiting; "SpamMailSayisi" */           \
    X(int, HackSayisi, 0)  /* hacker mails waiting; "HackMailSayisi" */         \
    X(int, inbox, 0)       /* all mails at the last recount; "SonMailKutusu" */ \
    X(int, ekstraemail, 0) /* extra inbox capacity; "EkstraEmail" */

class EmailinboxState {
public:
    IE_STATE_FIELDS(IE_EMAILINBOX_STATE_FIELDS)
};
