// The shop's tabs and its header with the money and BTC held.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/behaviour.h"
#include "platform/widgets.h"

class MarketSelections : public ie::Behaviour {
public:
    static constexpr int kPages = 5; ///< boosts, programs, items, machines, skins
    std::array<ie::Node*, kPages> pages{}; ///< ShopPage1 ..
    std::array<ie::Button*, kPages> tabs{};
    int sayfa = 1; ///< the page shown, from 1

    void Start() override;
    void Show(int page); ///< tab k: page k only
};

class GenelShoppingRules : public ie::Behaviour {
public:
    ie::Label* PARA = nullptr;
    ie::Label* BTC = nullptr;

    // Plain up to a million, then the dotted whole part's first 5 characters and " M",
    // or 4 and " B" / " T".
    static std::string MoneyText(double money);

    void Update(float dt) override;
};
