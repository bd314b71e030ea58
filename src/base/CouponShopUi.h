// The coupon upgrades' shared state: the bought percentages that raise earnings and grants,
// and the coupons waiting to be received at the next travel. Mail, apps, freelancers and the
// grant rule read these, so they live here; the coupon screen gets a controller of its own.
#pragma once

#include <cstdint>

class CouponShopUi {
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
