// One row of the black market: a purchase for BTC that raises skills, security, the inbox
// space or the tolerance before jail (again and again), or an office item bought once and
// placed in the office by the row's position, with a place-again button once owned.
#pragma once

#include "base/purchase_effects.h"
#include "platform/behaviour.h"
#include "platform/widgets.h"

class BlackMarketitemShop : public ie::Behaviour {
public:
    int BtcFiyat = 0;       ///< price in BTC
    EffectList effects;     ///< what Degerler raises, in order
    bool DontForget = false; ///< no "purchased" bubble
    bool Esyadir = false;    ///< an office item: bought once
    int programNo = 0;       ///< the row's position in its list

    ie::Label* priceLabel = nullptr;
    ie::Button* buyButton = nullptr;
    ie::Node* purchased = nullptr;     ///< the "purchased" marker
    ie::Button* placeAgain = nullptr;  ///< an owned item's button that places it again

    static constexpr int kFirstItemPosition = 3;
    static constexpr int kLastItemPosition = 10;
    static bool PlacesItem(int position); ///< positions 3 to 10
    // Sets the office-item level that position stands for and stores its key; other
    // positions do nothing. Returns whether something was placed.
    static bool PlaceItem(int position);
    static bool Owned(int position); ///< "AlinanBlackEsyaNo" + position

    void Start() override;
    void SatinAlButton(); ///< the buy button
    void EsyaList();      ///< places this row's office item (the place-again button)
    void Degerler();      ///< applies the row's effects

private:
    void MarkOwned();
    void Refuse();
};
