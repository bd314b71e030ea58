// The wallet and the activity: refused changes leave state and store as they were, and every
// change writes its key at once.
#include <gtest/gtest.h>

#include <string>

#include "base/EncryptedPlayerPrefs.h"
#include "base/activity.h"
#include "base/wallet.h"
#include "core/GameManager.h"
#include "core_fixture.h"

using core_test::CoreTest;
using EPP = EncryptedPlayerPrefs;
using G = GameManager;

namespace {

// Drives the wallet and activity functions and compares the two places where their state lives:
// the static fields of GameManager and the entries of the checked store. Money, coupons and
// reputation are stored as text, while BTC and the activity flags are ints, so each check uses the
// matching getter. Apart from the table of prices, the steps of a test build on the balance or
// running activity left by the step before.
class WalletTest : public CoreTest {};

} // namespace

TEST_F(WalletTest, SpendsOnlyWhatIsThere) {
    struct Case {
        double money;
        double price;
        wallet::Afford rule;
        bool paid;
    };
    // An exact price of 100 out of 100 passes AtLeast but fails MoreThan. With a balance of -5
    // even a price of 0 is refused, since -5 is below 0.
    const Case cases[] = {
        {100, 40, wallet::Afford::AtLeast, true},   {100, 100, wallet::Afford::AtLeast, true},
        {100, 100.5, wallet::Afford::AtLeast, false}, {100, 100, wallet::Afford::MoreThan, false},
        {100, 99, wallet::Afford::MoreThan, true},  {-5, 0, wallet::Afford::AtLeast, false},
    };
    for (const Case& c : cases) {
        // Sets the balance afresh, so a payment in one case doesn't carry into the next.
        wallet::SetMoney(c.money);
        EXPECT_EQ(wallet::SpendMoney(c.price, c.rule), c.paid) << c.money << " for " << c.price;
        const double left = c.paid ? c.money - c.price : c.money;
        EXPECT_EQ(G::_Para, left);
        EXPECT_EQ(EPP::GetString("YeniPara"), ie::FormatNumber(left));
    }
}

TEST_F(WalletTest, BtcAndCouponsNeedAtLeastThePrice) {
    wallet::SetBtc(30);
    EXPECT_FALSE(wallet::SpendBtc(31));
    EXPECT_EQ(EPP::GetInt("CRYSTAL"), 30);
    EXPECT_TRUE(wallet::SpendBtc(30));
    EXPECT_EQ(G::_Crystal, 0);
    EXPECT_EQ(EPP::GetInt("CRYSTAL"), 0);
    // The balance is 0 here, so this reaches the largest 32-bit int exactly and the next single
    // unit wraps it.
    wallet::EarnBtc(2147483647);
    wallet::EarnBtc(1);
    EXPECT_EQ(G::_Crystal, -2147483647 - 1) << "32-bit sums wrap";

    // Coupons are counted beyond 32 bits, and a price one too high must leave the stored text
    // untouched.
    wallet::EarnCoupons(5000000000LL);
    EXPECT_FALSE(wallet::SpendCoupons(5000000001LL));
    EXPECT_EQ(EPP::GetString("tarlaQ"), "5000000000");
    EXPECT_TRUE(wallet::SpendCoupons(1));
    EXPECT_EQ(EPP::GetString("tarlaQ"), "4999999999");
    wallet::EarnReputation(7);
    EXPECT_EQ(G::_Reputation, 7);
    EXPECT_EQ(EPP::GetString("KarmaRp"), "7");
}

TEST_F(WalletTest, LossesTakeTheirShare) {
    wallet::SetMoney(900);
    // The share is worked out before the call: 900 / 3 = 300, which leaves 600.
    wallet::LoseMoney(G::_Para / 3);
    EXPECT_EQ(G::_Para, 600);
    wallet::EarnMoney(-50); // a bad spam mail
    EXPECT_EQ(EPP::GetString("YeniPara"), "550");
}

TEST_F(WalletTest, OneActivityAtATime) {
    // The figures are pay, units, title and type, in the order CurrentJob is checked below.
    ASSERT_TRUE(activity::StartMailJob({250, 40, "Web Design", 2}));
    EXPECT_TRUE(G::isAlindimi && G::EmailAlindimi);
    EXPECT_EQ(EPP::GetInt("isAlindimi"), 1);
    EXPECT_EQ(EPP::GetInt("EmailAlindimi"), 1);
    EXPECT_EQ(EPP::GetInt("SonisParasi"), 250);
    EXPECT_EQ(EPP::GetInt("SonisUniti"), 40);

    // Refused while it runs: nothing changes, not even the job's figures.
    EXPECT_FALSE(activity::StartCourse("Hack Class 1"));
    EXPECT_FALSE(activity::StartApp());
    EXPECT_FALSE(activity::StartMailJob({1, 1, "Other", 1}));
    EXPECT_FALSE(G::EgitimYapiliyor || G::OyunYapiliyor);
    EXPECT_EQ(EPP::GetInt("EgitimYapiliyor"), 0);
    // Still the first job's figures, so the refused job wrote none of its own.
    const activity::Job job = activity::CurrentJob();
    EXPECT_EQ(job.pay, 250);
    EXPECT_EQ(job.units, 40);
    EXPECT_EQ(job.title, "Web Design");
    EXPECT_EQ(job.type, 2);

    activity::Finish(activity::Kind::MailJob);
    EXPECT_FALSE(G::isAlindimi || G::EmailAlindimi);
    // The default 9 proves that the flags are stored as 0, not merely absent.
    EXPECT_EQ(EPP::GetInt("isAlindimi", 9), 0);
    EXPECT_EQ(EPP::GetInt("EmailAlindimi", 9), 0);

    // Can start only because Finish released the mail job.
    ASSERT_TRUE(activity::StartCourse("Hack Class 1"));
    EXPECT_EQ(EPP::GetString("SonBaslik"), "Hack Class 1");
    EXPECT_TRUE(G::EgitimYapiliyor);
    activity::Cancel();
    EXPECT_FALSE(G::isAlindimi || G::EgitimYapiliyor);
    EXPECT_EQ(EPP::GetInt("EgitimYapiliyor", 9), 0);
    // Succeeds only if Cancel, which is given no kind, really ended the course.
    ASSERT_TRUE(activity::StartApp());
    EXPECT_EQ(EPP::GetInt("OyunYapiliyor"), 1);
}
