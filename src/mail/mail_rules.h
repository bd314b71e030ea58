// The inbox's arithmetic and choices, free of any scene: what the next arrival is, what a
// job or hacker mail pays and what a spam answer does to the money. The panels and the
// inbox controller call these; tests check them directly.
#pragma once

#include <cstdint>
#include <string>

#include "kit/mail_type.h"

namespace mail {

enum class MailKind { None, Job, Spam, Hacker };

// Level from which hacker mails arrive. Level 15 joins the low levels: it gets job and spam
// mails like level 14, never a hacker mail.
constexpr int kHackerMailLevel = 16;
constexpr int kBaseCapacity = 15;  ///< mails the inbox holds before the bought extra
constexpr int kMaxCapacity = 1000; ///< every office visit builds a panel for each mail waiting

// Mails the inbox holds with `extra` bought capacity: 15 plus the extra, kept within 0 to
// kMaxCapacity, so a stored extra of any size gives an inbox the office can build.
constexpr int Capacity(int32_t extra) {
    const int64_t c = int64_t{kBaseCapacity} + extra;
    return c < 0 ? 0 : c > kMaxCapacity ? kMaxCapacity : static_cast<int>(c);
}
constexpr int kSenderCount = 11;   ///< fixed sender addresses per kind
constexpr int kJobCategories = kit::kMailTypeCount;

// The kind that arrives at a mail tick with next-mail chance m, spam roll minus filter s
// (s <= 0 means the filter caught it), the spam flag of the latest job-or-spam arrival and
// the player's level. Every draw brings a mail: level 15 takes the low-level branch.
MailKind ChooseArrival(int mailchance, int s, bool spamgeldi, int level);

// Job mail: work units 3 x level x luck + 100 x level and the pay 6 x units plus the mail
// bonus percent of that, all 32-bit and wrapping; the bonus product is taken in 64 bits.
int32_t JobUnits(int32_t level, int32_t luck);
int32_t JobPay(int32_t units, int32_t bonusPercent);

// Hacker mail: units luck x level x 155 + 100; pay 2 x units plus (2 x units x bonus) / 200.
int32_t HackUnits(int32_t level, int32_t luck);
int32_t HackPay(int32_t units, int32_t bonusPercent);

// Money change of a spam answer, fixed when the mail is made: money counts as a 32-bit
// whole number (truncated, saturating), outcomes 1 and 2 lose a 25th, 3 nothing, 4 win a 25th.
int32_t SpamChange(double money, int outcome);

// The fixed English title of job category 1 to 8 ("" outside).
const char* JobTitle(int category);

// The hacker mail's fixed texts.
constexpr const char* kHackerSubjectPrefix = "Very Deep Weeb / ##401";
constexpr const char* kHackerLevelText = "+429!SO!S";
std::string HackerSubject(int luck); ///< the prefix followed by the luck roll

} // namespace mail
