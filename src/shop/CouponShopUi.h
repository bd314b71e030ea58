// The coupon upgrades screen. Its statics are the bought percentages that raise earnings and
// grants, and the coupons waiting to be received at the next travel.
#pragma once

#include <cstdint>

#include "platform/behaviour.h"

class CouponShopUi : public ie::Behaviour {
public:
    static int MailEarningCouponYuzde;       ///< mail pay bonus %; "mailCouponYuzde"
    static int FreelncrEarningCouponYuzde;   ///< freelancer pay bonus %; "freelancerCouponYuzde"
    static int investEarningCouponYuzde;     ///< city investment bonus %; "investCouponYuzde"
    static int reputationEarningCouponYuzde; ///< reputation grant bonus %; "reputationCouponYuzde"
    static int couponEarningCouponYuzde;     ///< coupon grant bonus %; "couponCouponYuzde"
    static int gameEarningCouponYuzde;       ///< app revenue bonus %; "gameCouponYuzde"
    static int64_t alinacakCoupon;           ///< pending coupons; "alinacakCouponSays" (decimal text)

    // Puts every static above back to its program-start value.
    static void ResetStatics();
};
