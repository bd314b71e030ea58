// Fixed texts of the inbox: the sender addresses (all fictional) with the picture shown
// beside each, and the inbox's own words that the shared language table does not hold.
#pragma once

#include <string>

#include "mail/mail_rules.h"

namespace mail {

struct Sender {
    const char* address;
    const char* avatar; ///< icon name
};

// Sender n, 1 to 11, of job mails and of spam mails; out of range gives the first.
const Sender& JobSender(int n);
const Sender& SpamSender(int n);
// The hacker mail's sender is part of its design, not drawn.
constexpr const char* kHackerSender = "gh0st@d33p-relay.invalid";

enum class MailText {
    InboxTitle,   ///< header of the inbox
    ToMe,         ///< under the sender
    Accept,
    Decline,
    ClaimPrize,   ///< the spam mail's answer button
    Delete,       ///< the spam mail's delete button
    Payment,      ///< caption of the pay
    Prize,        ///< caption of the spam's promised prize
    SpamWarning,  ///< banner on a spam mail
    SpamGamble,   ///< what answering a spam mail does
    HackerWarning, ///< banner on a hacker mail
    BusyHint,     ///< accept refused: another task runs
    LevelHint,    ///< accept refused: the mail's level, which follows, is above the player's
    Count
};

const std::string& MailString(MailText id);                     ///< in the language chosen now
const std::string& MailString(MailText id, int languageNumber); ///< "Dilimiz" 1 to 4; others English

} // namespace mail
