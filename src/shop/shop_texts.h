// The shop and coupon screens' own words, in the four languages.
#pragma once

#include <string>

#include "shop/CouponBuyShop.h"
#include "shop/SatinAlinanPaketler.h"

enum class ShopText { Level, Coupons, Close, Boosts, Programs, Items, Machines, Skins, Purchased, Selected, Buy, TimeTitle, BoosterTitle, BoosterLine, Count };

const std::string& ShopWords(ShopText id);
// "Increase Mail earnings %" and the other five, in the player's language.
const std::string& CouponDescription(CouponKind kind);
