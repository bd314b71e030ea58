// The BTC upgrade of the mining bonus: each purchase raises the percentage every machine
// adds to its daily yield.
#pragma once

#include "platform/behaviour.h"
#include "platform/widgets.h"

class UpgradeBtc : public ie::Behaviour {
public:
    int btcparasi = 350; ///< price of the next upgrade
    ie::Label* _baslik = nullptr;
    ie::Label* BtcText = nullptr;
    ie::Label* kacx = nullptr;
    ie::Label* buttonText = nullptr;
    ie::Label* subtitle = nullptr;
    ie::Label* gunlukaktifkazanc = nullptr;
    ie::Label* nextPercent = nullptr; ///< the bonus after the next upgrade
    ie::Node* UpgEff = nullptr;
    ie::Button* button = nullptr;

    static constexpr int kPriceLimit = 9999999;
    // Price of the upgrade after u bought: 350, 350, 700, 1.050, ...
    static int PriceAt(int bought);
    // The bonus after buying with u bought and bonus x: x + 10 first, then u x 10.
    static int BonusAfter(int bought, int bonus);

    void Start() override;
    void Update(float dt) override;
    void Cekilecek(); ///< price and percentage labels
    void ButtonUpg(); ///< buys one upgrade when BTC allows
};
