#include "base/CouponShopUi.h"

#include "platform/field_registry.h"

int CouponShopUi::MailEarningCouponYuzde = 0;
int CouponShopUi::FreelncrEarningCouponYuzde = 0;
int CouponShopUi::investEarningCouponYuzde = 0;
int CouponShopUi::reputationEarningCouponYuzde = 0;
int CouponShopUi::couponEarningCouponYuzde = 0;
int CouponShopUi::gameEarningCouponYuzde = 0;
int64_t CouponShopUi::alinacakCoupon = 0;

void CouponShopUi::ResetStatics() {
    MailEarningCouponYuzde = 0;
    FreelncrEarningCouponYuzde = 0;
    investEarningCouponYuzde = 0;
    reputationEarningCouponYuzde = 0;
    couponEarningCouponYuzde = 0;
    gameEarningCouponYuzde = 0;
    alinacakCoupon = 0;
}

IE_FIELD(CouponShopUi, MailEarningCouponYuzde);
IE_FIELD(CouponShopUi, FreelncrEarningCouponYuzde);
IE_FIELD(CouponShopUi, investEarningCouponYuzde);
IE_FIELD(CouponShopUi, reputationEarningCouponYuzde);
IE_FIELD(CouponShopUi, couponEarningCouponYuzde);
IE_FIELD(CouponShopUi, gameEarningCouponYuzde);
IE_FIELD(CouponShopUi, alinacakCoupon);
