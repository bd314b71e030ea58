/*
 * Plain functions of their arguments that pick the next mail and work out its amounts; pay is
 * computed in two steps, units first and then the units with the bonus.
 */
#include "mail/mail_rules.h"

#include "base/arith.h"

namespace mail {

// From 99 up, a set spamgeldi lets a filtered roll through to the level check: s 0 at level 16
// gives Hacker with the flag set, Job without it.
MailKind ChooseArrival(int mailchance, int s, bool spamgeldi, int level) {
    if (mailchance < 70) return MailKind::Job;
    if (mailchance <= 98) return (s <= 0 || spamgeldi) ? MailKind::Job : MailKind::Spam;
    if (s <= 0 && !spamgeldi) return MailKind::Job;
    if (level >= kHackerMailLevel) return MailKind::Hacker;
    return s <= 0 ? MailKind::Job : MailKind::Spam;
}

int32_t JobUnits(int32_t level, int32_t luck) {
    return WrapAdd(WrapMul(WrapMul(3, level), luck), WrapMul(100, level));
}

int32_t JobPay(int32_t units, int32_t bonusPercent) {
    const int32_t six = WrapMul(6, units);
    // Units 230 with a 10 percent bonus give 1380 + 138 = 1518.
    return WrapAdd(six, Wrap32(int64_t{six} * bonusPercent / 100));
}

int32_t HackUnits(int32_t level, int32_t luck) {
    return WrapAdd(WrapMul(WrapMul(luck, level), 155), 100);
}

int32_t HackPay(int32_t units, int32_t bonusPercent) {
    const int32_t two = WrapMul(2, units);
    // Dividing by 200 halves the bonus rate: units 5060 at 10 percent give 10120 + 506 = 10626.
    return WrapAdd(two, Wrap32(int64_t{two} * bonusPercent / 200));
}

int32_t SpamChange(double money, int outcome) {
    const int32_t m = SaturateToInt32(money);
    // Money of 1000 gives -40 here and 40 for outcome 4.
    if (outcome == 1 || outcome == 2) return WrapDiv(m, -25);
    if (outcome == 4) return WrapDiv(m, 25);
    return 0;
}

const char* JobTitle(int category) {
    static const char* const kTitles[kJobCategories] = {
        "Game Develop",     // 1
        "2D Design / Art",  // 2
        "GameDesign",       // 3
        "Modelling",        // 4
        "Management",       // 5
        "Marketing",        // 6
        "Network Security", // 7
        "Web Design",       // 8
    };
    if (category < 1 || category > kJobCategories) return "";
    return kTitles[category - 1];
}

std::string HackerSubject(int luck) { return std::string(kHackerSubjectPrefix) + std::to_string(luck); }

} // namespace mail
