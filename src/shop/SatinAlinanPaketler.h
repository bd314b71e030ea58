// One entry of the shop's pages: a boost (bought again and again), a program (bought once),
// an office item (bought once, then chosen) or a work machine (bought once with BTC, then
// chosen). Its kind, price and effects come from content/shop.json.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/purchase_effects.h"
#include "platform/behaviour.h"
#include "platform/widgets.h"

enum class EntryKind { Boost, Program, Item, Machine };

class SatinAlinanPaketler : public ie::Behaviour {
public:
    EntryKind kind = EntryKind::Boost;
    int64_t Fiyat = 0;       ///< base price (money; BTC for machines)
    int64_t GuncelFiyat = 0; ///< the price asked
    int programNo = 0;       ///< position among its siblings (+1 for machines)
    bool alindi = false;     ///< an owned item or machine
    float timerCheck = 0.0f;
    EffectList effects;

    ie::Label* priceLabel = nullptr;
    ie::Node* purchased = nullptr; ///< the "purchased" marker
    ie::Button* buyButton = nullptr;
    ie::Button* chooseButton = nullptr;
    ie::Label* chooseLabel = nullptr;

    static constexpr int kItemCount = 26;
    static constexpr int kMachineCount = 6;

    // Money prices: "$" and the dotted price up to a million, then its first 5 characters
    // and " M", or 4 and " B" / " T". Machines: the dotted price and " Btc".
    static std::string MoneyPriceText(int64_t price);
    static std::string BtcPriceText(int64_t price);
    static int64_t PriceAsked(EntryKind kind, int64_t base, int mapPlace);
    // The office value item n sets, and whether it is the one in use.
    static void ChooseItem(int n);
    static bool ItemInUse(int n);

    void Start() override;
    void Update(float dt) override;
    void Buy();    ///< the buy button: money, or BTC for a machine
    void Choose(); ///< the choose button of an owned item or machine
    void UseCheck();
    bool InUse() const;

private:
    void MoneyPurchase();
    void MachinePurchase();
    void Refuse();
    void Reward();
    void MarkOwned();
};
