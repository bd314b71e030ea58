// content/blackmarket.json: the market's rows and its three upgrades, checked at start.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/local_texts.h"
#include "base/purchase_effects.h"

struct BlackMarketRowContent {
    LocalWords title;
    LocalWords subtitle;
    std::string icon;
    int price = 0; ///< BTC
    EffectList effects;
    bool item = false;       ///< an office item: bought once, placed by its position
    bool dontForget = false; ///< no "purchased" bubble
};

enum class MarketUpgrade { Mail, Llama, Silicon, Count };

struct BlackMarketUpgradeContent {
    LocalWords title;
    LocalWords subtitle;
    std::string icon;
    int price = 0; ///< base price in BTC
};

struct BlackMarketContent {
    std::vector<BlackMarketRowContent> rows;
    std::array<BlackMarketUpgradeContent, static_cast<size_t>(MarketUpgrade::Count)> upgrades;
};

bool LoadBlackMarketContent(std::string* error);
bool LoadBlackMarketContentText(const std::string& json, const std::string& sourceName, std::string* error);
const BlackMarketContent& BlackMarketSettings();
