// What the game uses of the shops: their content and the scenes ("Coupons", later the shop).
//
//   if (!LoadShopContent(&error)) ...   // at start, with the other content files
//   RegisterShopScenes(engine);
#pragma once

#include <array>
#include <string>

#include "shop/CouponBuyShop.h"

namespace ie {
class Engine;
class Node;
}

struct CouponRowContent {
    int birim = 5;
    int kupon = 100;
};

struct ShopContent {
    std::array<CouponRowContent, 6> couponRows{}; ///< by CouponKind
};

bool LoadShopContent(std::string* error);
bool LoadShopContentText(const std::string& json, const std::string& sourceName, std::string* error);
const ShopContent& ShopSettings();

void RegisterShopScenes(ie::Engine& engine);
void BuildCouponScene(ie::Node& root);
