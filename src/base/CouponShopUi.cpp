/*
 * Expands the coupon field list into CouponShopUi's shared state definitions.
 */
#include "base/CouponShopUi.h"


IE_STATE_DEFINE(CouponShopUi, IE_COUPONSHOPUI_FIELDS);

