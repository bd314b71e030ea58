// The coupon screen: prices with their two divisors, buying, the 0.6 s readiness, holding
// to repeat, the price texts, the pending preview and what a restart keeps.
#include <gtest/gtest.h>

#include <string>

#include "base/CouponShopUi.h"
#include "core/GameManager.h"
#include "base/game_state.h"
#include "shop/CouponBuyShop.h"
#include "shop/TotalCouponsText.h"
#include "support/text_layout.h"
#include "training/player_fixture.h"

using player_test::EPP;
using player_test::PlayerTest;

namespace {

// The tests work on the mail row with fixed numbers, so that prices can be worked out by hand and
// do not depend on the values the screen gives its rows.
class Coupons : public PlayerTest {
protected:
    // The coupon screen with the mail row set to kupon 100, birim 5, `coupons` held.
    CouponBuyShop* Open(int64_t coupons, int level = 0) {
        GameManager::_Coupon = coupons;
        // The balance lives in the static and in the save, so both are set to the same amount.
        WriteInt64("tarlaQ", coupons);
        EPP::SetInt("mailCouponEarnUpg", level);
        // Each level is worth five points, matching the birim set below: level 3 is stored as 15
        // percent.
        EPP::SetInt("mailCouponYuzde", level * 5);
        Load("Coupons", 1);
        CouponBuyShop* row = Node("MailRow")->GetBehaviour<CouponBuyShop>();
        // Set between loading and the wait, because the row works out its opening price only once
        // it becomes ready. After the 0.7 s it would be too late for that price.
        row->kupon = 100;
        row->birim = 5;
        Wait(0.7);
        return row;
    }
};

// Each row's name and next step, as drawn in each language, stop short of its button.
TEST_F(Coupons, TheRowsWordsStopShortOfTheirButtonsInEveryLanguage) {
    constexpr int kMinGap = 12;
    game_test::TextLayout layout;
    ASSERT_TRUE(layout.ok());
    layout.InEveryLanguage([&](int language) {
        // The screen is loaded anew for each language so that its labels are filled in that
        // language.
        Open(5000);
        for (const char* name : {"MailRow", "FreelancerRow", "InvestRow", "ReputationRow", "CouponRow", "GameRow"}) {
            ie::Node* row = Node(name);
            ASSERT_NE(row, nullptr) << name;
            const float button = row->FindChild("_upgbtn")->pos.x;
            for (const char* part : {"_yuzdekac", "_nextyuzde"}) {
                const ie::Label* l = row->FindChild(part)->As<ie::Label>();
                const int drawn = layout.DrawnWidth(*l);
                // An empty label would pass the gap check without proving anything. A fatal
                // failure leaves only this call of the lambda, so the other languages can still
                // run.
                ASSERT_GT(drawn, 0) << language << " " << name << " " << part;
                // The drawn text ends at its node's x plus its width. With a button at x 300 it
                // would have to end at 288 or before.
                EXPECT_LE(l->node->pos.x + static_cast<float>(drawn), button - kMinGap) << language << ": " << l->text;
            }
        }
    });
}

TEST_F(Coupons, PricesUseSixtyWhenTheScreenOpensAndNinetyAfterAPurchase) {
    struct Case {
        int level;
        int64_t opening, afterPurchase;
    } cases[] = {{0, 100, 101}, {1, 101, 102}, {3, 105, 104}, {90, 250, 201}};
    for (const Case& c : cases) {
        EXPECT_EQ(CouponBuyShop::OpeningPrice(100, c.level), c.opening) << c.level;
        EXPECT_EQ(CouponBuyShop::NextPrice(100, c.level + 1), c.afterPurchase) << c.level;
    }
}

TEST_F(Coupons, ARowOfKuponHundredCostsHundredThenHundredAndOneAlsoOnReopening) {
    CouponBuyShop* row = Open(1000);
    EXPECT_EQ(row->upgradefiyati, 100);
    Tap("MailRow/_upgbtn");
    EXPECT_EQ(GameManager::_Coupon, 900);
    EXPECT_EQ(EPP::GetString("tarlaQ"), "900");
    EXPECT_EQ(EPP::GetInt("mailCouponEarnUpg"), 1);
    EXPECT_EQ(EPP::GetInt("mailCouponYuzde"), 5);
    EXPECT_EQ(CouponShopUi::MailEarningCouponYuzde, 5);
    // Level 1 gives 101 with either divisor, since 100 / 60 and 100 / 90 both round down to 1. The
    // level three test is the one that tells them apart.
    EXPECT_EQ(row->upgradefiyati, 101);
    EXPECT_EQ(LabelText("MailRow/_birimkac"), "5%");
    EXPECT_EQ(LabelText("MailRow/_nextyuzde"), "> 10%");

    Load("Coupons", 1);
    // Loading builds a new row, so the pointer is fetched again and kupon set again before the row
    // is ready.
    row = Node("MailRow")->GetBehaviour<CouponBuyShop>();
    row->kupon = 100;
    Wait(0.7);
    EXPECT_EQ(row->upgradefiyati, 101) << "100 + 100 / 60";
    EXPECT_EQ(LabelText("MailRow/_upgkac"), "1");
}

TEST_F(Coupons, AtLevelThreeTheScreenAsks105AndAPurchaseAtThreeWouldAsk103) {
    CouponBuyShop* row = Open(1000, 3);
    EXPECT_EQ(row->upgradefiyati, 105);
    Tap("MailRow/_upgbtn");
    EXPECT_EQ(GameManager::_Coupon, 895);
    EXPECT_EQ(row->upgradefiyati, 104) << "100 + 400 / 90";
    EXPECT_EQ(EPP::GetInt("mailCouponYuzde"), 20);
    // NextPrice expects the level reached by the purchase. Passing 3 gives 100 + 300 / 90 = 103,
    // while the purchase above reached level 4 and so asks 104.
    EXPECT_EQ(CouponBuyShop::NextPrice(100, 3), 103);
}

TEST_F(Coupons, ExactlyThePriceLeavesNothingAndThenTheButtonIsOff) {
    Open(100);
    Tap("MailRow/_upgbtn");
    // A balance equal to the price is enough. The next level costs 101, so with 0 left the button
    // goes off.
    EXPECT_EQ(GameManager::_Coupon, 0);
    EXPECT_EQ(EPP::GetString("tarlaQ"), "0");
    EXPECT_FALSE(CanTap("MailRow/_upgbtn"));
}

TEST_F(Coupons, APressWithinTheFirstSixTenthsOfASecondDoesNothing) {
    // Open is not used, as it waits until the row is ready. The first press comes at 0.4 s and the
    // second at 0.7 s, one on each side of the 0.6 s limit.
    GameManager::_Coupon = 1000;
    Load("Coupons", 1);
    Wait(0.4);
    Tap("MailRow/_upgbtn");
    EXPECT_EQ(GameManager::_Coupon, 1000);
    EXPECT_EQ(EPP::GetInt("mailCouponEarnUpg"), 0);
    Wait(0.3);
    Tap("MailRow/_upgbtn");
    // kupon is not overridden here, so the test only asks that something was paid and not how
    // much.
    EXPECT_LT(GameManager::_Coupon, 1000);
    EXPECT_EQ(EPP::GetInt("mailCouponEarnUpg"), 1);
}

TEST_F(Coupons, HoldingBuysAfterThreeTenthsThenEveryTenth) {
    // Far more than ten levels cost at little over 100 each, so a lack of coupons cannot end the
    // repeating.
    CouponBuyShop* row = Open(100000);
    ie::Node* button = engine->FindPath("MailRow/_upgbtn");
    button->As<ie::Button>()->pressed = true; // held, no release
    Wait(0.25);
    EXPECT_EQ(row->upgradekac, 0) << "still within the hold delay";
    Wait(1.05);
    // 1 s past the delay at a tenth each: about ten levels.
    EXPECT_GE(row->upgradekac, 8);
    EXPECT_LE(row->upgradekac, 10);
    button->As<ie::Button>()->pressed = false;
    const int held = row->upgradekac;
    Wait(0.5);
    EXPECT_EQ(row->upgradekac, held) << "released: no more";
    // Letting go resets the timer, so the next hold has to wait through the whole delay again.
    EXPECT_EQ(row->btntimer, 0.0f);
}

// Texts are cut from the dotted number and not rounded: 1.234.567 becomes "1.234." for the price
// and "1.234" for the pending text. Exactly a million is still written in full; the short form
// starts above it. From billions on the pending text keeps one digit less, as in "2.50 B".
TEST_F(Coupons, PriceAndPendingTextsCutTheDottedNumber) {
    struct Case {
        int64_t value;
        const char* price;
        const char* pending;
    } cases[] = {
        {999, "999 Cp", "999"},
        {1000000, "1.000.000 Cp", "1.000.000"},
        {1234567, "1.234. M Cp", "1.234 M"},
        {2500000000LL, "2.500. B Cp", "2.50 B"},
        {3000000000000LL + 1, "3.000. T Cp", "3.00 T"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CouponBuyShop::PriceText(c.value), c.price) << c.value;
        EXPECT_EQ(TotalCouponsText::PendingText(c.value), c.pending) << c.value;
    }
}

TEST_F(Coupons, ThePreviewShowsThePendingCouponsAndIsRememberedAsSeen) {
    CouponShopUi::alinacakCoupon = 1234567;
    Open(42);
    EXPECT_EQ(LabelText("_coupons"), "42 Cp");
    EXPECT_FALSE(Shown("CouponPreview"));
    // Opening the screen alone does not mark the preview as seen; only the tap on its button does.
    EXPECT_EQ(EPP::GetInt("CouponsFirstVisit"), 0);
    Tap("PreviewButton");
    EXPECT_TRUE(Shown("CouponPreview"));
    EXPECT_EQ(LabelText("_couponsBirikmisOlan"), "1.234 M");
    EXPECT_EQ(EPP::GetInt("CouponsFirstVisit"), 1);
    Tap("PreviewClose");
    EXPECT_FALSE(Shown("CouponPreview"));
}

TEST_F(Coupons, ARestartKeepsLevelsPercentagesAndCoupons) {
    // A save that was booted before: no first start, no old-version moves.
    for (const char* key : {"OyunailkGirismi", "GuncellemeProblemi2", "GuncellemeProblemi3"}) EPP::SetInt(key, 1);
    Open(1000);
    Tap("MailRow/_upgbtn");
    Restart();
    // 1000 less the opening price of 100, now read back from the save after the restart.
    EXPECT_EQ(GameManager::_Coupon, 900);
    EXPECT_EQ(CouponShopUi::MailEarningCouponYuzde, 5);
    Load("Coupons", 1);
    Wait(0.7);
    // kupon is not set again after this load, because the level and percentage texts do not depend
    // on the price.
    EXPECT_EQ(LabelText("MailRow/_upgkac"), "1");
    EXPECT_EQ(LabelText("MailRow/_birimkac"), "5%");
}

} // namespace
