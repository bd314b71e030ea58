// What the game uses of the shops: their content and the scenes ("Coupons", later the shop).
//
//   if (!LoadShopContent(&error)) ...   // at start, with the other content files
//   RegisterShopScenes(engine);
#pragma once

#include <array>
#include <string>

#include <utility>
#include <vector>

#include "base/local_texts.h"
#include "shop/CouponBuyShop.h"
#include "shop/SatinAlinanPaketler.h"

namespace ie {
class Engine;
class Node;
}

struct CouponRowContent {
    int birim = 5;
    int kupon = 100;
};

struct ShopEntryContent {
    LocalWords title;
    std::string icon;
    int64_t price = 0; ///< money, or BTC for a machine
    EntryKind kind = EntryKind::Boost;
    EffectList effects;
};

struct SkinContent {
    int skin = 0;  ///< the character's number
    int price = 0; ///< BTC
};

struct ShopContent {
    std::array<CouponRowContent, 6> couponRows{}; ///< by CouponKind
    std::array<std::vector<ShopEntryContent>, 4> pages; ///< boosts, programs, items, machines
    std::vector<SkinContent> skins;
};

bool LoadShopContent(std::string* error);
bool LoadShopContentText(const std::string& json, const std::string& sourceName, std::string* error);
const ShopContent& ShopSettings();

// "Coupons" and "eShop", and the prefabs "Shop/PurchasedShop" and "Shop/SelectedShop".
void RegisterShopScenes(ie::Engine& engine);
void BuildCouponScene(ie::Node& root);
void BuildShopScene(ie::Node& root);
// The office's time-pack panel "ShopTimePacks", the mail booster "MailBoosterSatinAl" and
// the booster countdown "BoosterTimer", all hidden.
void BuildShopOfficePanels(ie::Node& root);
// The office's round "TimerButton" and "BoosterButton" that open those two panels.
void BuildShopOfficeButtons(ie::Node& root);
