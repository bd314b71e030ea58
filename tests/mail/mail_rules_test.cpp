// The inbox's arithmetic and choices: pay of job and hacker mails, the spam gamble, the
// kind of the next arrival, the sender tables and the content file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>

#include "mail/Emailinbox.h"
#include "mail/mail_rules.h"
#include "mail/mail_texts.h"

using mail::MailKind;

TEST(MailPay, JobUnitsAndPay) {
    struct Case {
        int level, luck, bonus, units, pay;
    };
    const Case cases[] = {
        {1, 1, 0, 103, 618},         // the smallest job
        {10, 50, 0, 2500, 15000},    // the worked example
        {10, 50, 20, 2500, 18000},   // ... with a 20 % coupon bonus
        {1, 99, 0, 397, 2382},       // best luck at level 1
        {3, 7, 15, 363, 2504},       // 2178 + 326 (326.7 truncated)
        {0, 50, 0, 0, 0},            // a save without a level
    };
    for (const Case& c : cases) {
        const int units = mail::JobUnits(c.level, c.luck);
        EXPECT_EQ(units, c.units) << c.level << "/" << c.luck;
        EXPECT_EQ(mail::JobPay(units, c.bonus), c.pay) << c.level << "/" << c.luck << "/" << c.bonus;
    }
}

TEST(MailPay, BonusProductIsTakenWide) {
    // At level 9016 with a 100 % bonus and luck 99, 6 x units x 100 no longer fits 32 bits;
    // the bonus must still be exactly a hundredth of it.
    const int units = mail::JobUnits(9016, 99);
    ASSERT_EQ(units, 3 * 9016 * 99 + 100 * 9016);
    const int64_t six = 6LL * units;
    ASSERT_GT(six * 100, int64_t{std::numeric_limits<int32_t>::max()});
    EXPECT_EQ(mail::JobPay(units, 100), static_cast<int32_t>(six + six * 100 / 100));
    // Far beyond, the 32-bit pay wraps like the game's other counters instead of trapping.
    const int huge = mail::JobUnits(2000000, 99);
    EXPECT_EQ(huge, static_cast<int32_t>(static_cast<uint32_t>(3LL * 2000000 * 99 + 100LL * 2000000)));
    (void)mail::JobPay(huge, 100);
}

TEST(MailPay, HackerUnitsAndPay) {
    EXPECT_EQ(mail::HackUnits(20, 50), 155100);
    EXPECT_EQ(mail::HackPay(155100, 0), 310200);
    // The bonus counts half: 2 x units x Y / 200.
    EXPECT_EQ(mail::HackPay(155100, 20), 310200 + 31020);
    EXPECT_EQ(mail::HackUnits(16, 1), 16 * 155 + 100);
    EXPECT_EQ(mail::HackPay(101, 1), 202 + 1); // 202 / 200 truncated
}

TEST(MailPay, SpamChange) {
    struct Case {
        double money;
        int outcome;
        int change;
    };
    const Case cases[] = {
        {2499, 1, -99}, {2499, 2, -99}, {2499, 3, 0}, {2499, 4, 99},     // 2499 / 25 = 99
        {24.99, 1, 0},  {24, 4, 0},     {25, 4, 1},   {25.9, 2, -1},    // below 25 nothing
        {3e9, 1, -85899345}, {3e9, 4, 85899345},                        // the money saturates
        {-2500, 1, 100}, {-2500, 4, -100},                              // a debt turns the gamble around
        {0, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mail::SpamChange(c.money, c.outcome), c.change) << c.money << " outcome " << c.outcome;
    EXPECT_EQ(mail::SpamChange(std::nan(""), 4), 0);
    EXPECT_EQ(mail::SpamChange(-1e300, 1), 85899345); // INT_MIN / -25, no overflow
}

TEST(MailArrival, KindTable) {
    struct Case {
        int m, s;
        bool spamgeldi;
        int level;
        MailKind kind;
    };
    const Case cases[] = {
        {0, 50, false, 1, MailKind::Job},       // the starting chance brings a job
        {69, 99, true, 30, MailKind::Job},
        {70, 1, false, 1, MailKind::Spam},
        {98, 1, false, 1, MailKind::Spam},
        {85, 0, false, 1, MailKind::Job},       // the filter caught it
        {85, 40, true, 1, MailKind::Job},       // no two spams in a row
        {99, 0, false, 30, MailKind::Job},
        {99, 5, false, 16, MailKind::Hacker},
        {109, -3, true, 16, MailKind::Hacker},  // after a spam, even a caught one
        {99, 5, false, 15, MailKind::Spam},     // level 15 goes with the low levels
        {99, 5, true, 14, MailKind::Spam},      // a spam after a spam at high chance
        {99, -10, true, 15, MailKind::Job},
        {99, -10, true, 1, MailKind::Job},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mail::ChooseArrival(c.m, c.s, c.spamgeldi, c.level), c.kind)
            << "m " << c.m << " s " << c.s << " spam " << c.spamgeldi << " level " << c.level;
}

TEST(MailArrival, FilterAndLevelBounds) {
    // Whatever the chance, the spam flag and the roll: a filter of 99 lets no spam in, and
    // below level 16 no hacker mail comes.
    for (int m = -5; m <= 115; ++m)
        for (int roll = 0; roll <= 99; ++roll)
            for (bool spam : {false, true})
                for (int level : {1, 14, 15, 16, 40}) {
                    const MailKind filtered = mail::ChooseArrival(m, roll - 99, spam, level);
                    EXPECT_NE(filtered, MailKind::Spam);
                    EXPECT_NE(filtered, MailKind::None);
                    if (level < 16) {
                        EXPECT_NE(mail::ChooseArrival(m, roll, spam, level), MailKind::Hacker);
                    }
                }
}

TEST(MailTexts, TitlesSendersAndHackerSubject) {
    const char* titles[] = {"Game Develop", "2D Design / Art", "GameDesign", "Modelling",
                            "Management", "Marketing", "Network Security", "Web Design"};
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(std::string(mail::JobTitle(i)), titles[i - 1]);
    EXPECT_EQ(std::string(mail::JobTitle(0)), "");
    EXPECT_EQ(std::string(mail::JobTitle(9)), "");

    std::set<std::string> seen;
    for (int n = 1; n <= mail::kSenderCount; ++n) {
        for (const mail::Sender* s : {&mail::JobSender(n), &mail::SpamSender(n)}) {
            const std::string a = s->address;
            EXPECT_TRUE(a.size() > 9 && a.compare(a.size() - 8, 8, ".example") == 0) << a; // reserved, fictional
            EXPECT_LE(a.size(), 32u) << a << " must fit the sender line";
            EXPECT_TRUE(seen.insert(a).second) << a << " twice";
            EXPECT_NE(std::string(s->avatar), "");
        }
    }
    EXPECT_STREQ(mail::JobSender(12).address, mail::JobSender(1).address);

    EXPECT_EQ(mail::HackerSubject(57), "Very Deep Weeb / ##40157");
    EXPECT_EQ(mail::HackerSubject(1), "Very Deep Weeb / ##4011");
}

TEST(MailTexts, EveryLanguageHasEveryText) {
    for (int t = 0; t < static_cast<int>(mail::MailText::Count); ++t) {
        std::set<std::string> versions;
        for (int lang = 1; lang <= 4; ++lang) {
            const std::string& s = mail::MailString(static_cast<mail::MailText>(t), lang);
            EXPECT_FALSE(s.empty()) << t << " in language " << lang;
            versions.insert(s);
        }
        EXPECT_GE(versions.size(), 3u) << "text " << t << " looks untranslated";
        EXPECT_EQ(mail::MailString(static_cast<mail::MailText>(t), 0), mail::MailString(static_cast<mail::MailText>(t), 1));
    }
}

TEST(MailContent, StartingChanceIsValidated) {
    std::string error;
    EXPECT_TRUE(Emailinbox::LoadContentText(R"({"mailchance": 42})", "mail.json", &error)) << error;
    EXPECT_EQ(Emailinbox::StartingMailChance(), 42);

    struct Bad {
        const char* json;
        const char* needle;
    };
    const Bad bad[] = {
        {R"({})", "mailchance"},
        {R"({"mailchance": 110})", "mailchance"},
        {R"({"mailchance": -1})", "mailchance"},
        {R"({"mailchance": 2.5})", "mailchance"},
        {R"({"mailchance": "0"})", "mailchance"},
        {R"({"mailchance": 0)", "mail.json"},
    };
    for (const Bad& b : bad) {
        error.clear();
        EXPECT_FALSE(Emailinbox::LoadContentText(b.json, "mail.json", &error)) << b.json;
        EXPECT_NE(error.find("mail.json"), std::string::npos) << error;
        EXPECT_NE(error.find(b.needle), std::string::npos) << error;
        EXPECT_EQ(Emailinbox::StartingMailChance(), 42) << "a bad file changes nothing";
    }
    // The shipped file.
    EXPECT_TRUE(Emailinbox::LoadContent(&error)) << error;
    EXPECT_EQ(Emailinbox::StartingMailChance(), 0);
}
