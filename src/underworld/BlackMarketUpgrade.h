// The black market's three upgrade rows: each purchase raises a level, the percentage the
// row shows and the next price. The mail row raises job mails' pay, the llama row the llama
// gift's money and the Silicon row the Valley buildings' daily pay (base/market_upgrades.h).
#pragma once

#include "platform/behaviour.h"
#include "platform/widgets.h"
#include "underworld/blackmarket_content.h"

class BlackMarketUpgrade : public ie::Behaviour {
public:
    int BtcFiyat = 0;    ///< base price in BTC
    int SuankiUpg = 0;   ///< current level, from the store
    int SuankiFiyat = 0; ///< current price in BTC
    int _birim = 0;      ///< current percentage

    ie::Label* priceLabel = nullptr;
    ie::Label* nowLabel = nullptr;   ///< "Now : %" and the percentage
    ie::Label* levelLabel = nullptr;
    ie::Button* buyButton = nullptr;
    ie::Node* sparkle = nullptr;     ///< shown for a moment after a purchase

    // base + (level x base) div divisor, in 32-bit arithmetic.
    static int Price(int base, int level, int divisor);
    static int Step(MarketUpgrade kind);    ///< percentage points a level adds: 10, 10, 3
    static int Divisor(MarketUpgrade kind); ///< 22, 22, 10

    MarketUpgrade kind() const { return kind_; }
    void Start() override { GuncelVeri(); }
    void GuncelVeri(); ///< the row from the store
    void Upgradeit();  ///< the upgrade button

protected:
    explicit BlackMarketUpgrade(MarketUpgrade kind) : kind_(kind) {}

private:
    MarketUpgrade kind_;
};

class BlackMarketMailKazanc : public BlackMarketUpgrade {
public:
    BlackMarketMailKazanc() : BlackMarketUpgrade(MarketUpgrade::Mail) {}
};
class BlackMarketLamaKazanc : public BlackMarketUpgrade {
public:
    BlackMarketLamaKazanc() : BlackMarketUpgrade(MarketUpgrade::Llama) {}
};
class BlackMarketSliconKazanc : public BlackMarketUpgrade {
public:
    BlackMarketSliconKazanc() : BlackMarketUpgrade(MarketUpgrade::Silicon) {}
};
