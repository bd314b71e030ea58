// The coupon upgrades' shared state: the bought percentages that raise earnings and grants,
// and the coupons waiting to be received at the next travel. Mail, apps, freelancers and the
// grant rule read these, so they live here; the coupon screen gets a controller of its own.
#pragma once

#include <cstdint>

#include "base/state_table.h"

#define IE_COUPONSHOPUI_FIELDS(X)                                                                      \
    X(int, MailEarningCouponYuzde, 0)       /* mail pay bonus %; "mailCouponYuzde" */                  \
    X(int, FreelncrEarningCouponYuzde, 0)   /* freelancer pay bonus %; "freelancerCouponYuzde" */      \
    X(int, investEarningCouponYuzde, 0)     /* city investment bonus %; "investCouponYuzde" */         \
    X(int, reputationEarningCouponYuzde, 0) /* reputation grant bonus %; "reputationCouponYuzde" */    \
    X(int, couponEarningCouponYuzde, 0)     /* coupon grant bonus %; "couponCouponYuzde" */            \
    X(int, gameEarningCouponYuzde, 0)       /* app revenue bonus %; "gameCouponYuzde" */               \
    X(int64_t, alinacakCoupon, 0)           /* pending coupons; "alinacakCouponSays" (decimal text) */

class CouponShopUi {
public:
    IE_STATE_FIELDS(IE_COUPONSHOPUI_FIELDS)
};
