// The office's two sale panels: the time-speed packs (shorter game days) and the mail
// booster (BTC for faster mail jobs for a while), with the booster's countdown.
#pragma once

#include "platform/behaviour.h"
#include "platform/widgets.h"

class ShopTimePacks : public ie::Behaviour {
public:
    ie::Label* baslik1 = nullptr;
    ie::Label* Fiyat = nullptr;
    ie::Label* btc = nullptr;
    ie::Label* buybutton = nullptr;
    ie::Label* yuzde = nullptr;
    ie::Label* GunxDays = nullptr;
    ie::Node* _particle = nullptr;
    ie::Button* button = nullptr;
    int fiyati = 0;
    int btcsi = 0;
    bool mixed = false;

    struct Pack {
        const char* yuzde;
        int money, btc, next;
        const char* days;
    };
    static const Pack* PackAt(int level); ///< null at level 3 and above

    void OnEnable() override;
    void Buy();
};

class MailBoosterSatinAl : public ie::Behaviour {
public:
    ie::Label* fiyatbtc = nullptr;
    ie::Node* _boostertimer = nullptr;
    ie::Button* button = nullptr;
    int fiyat = 150;

    static int PriceAt(int level); ///< 150 up to level 10, then 15 a level
    void OnEnable() override;
    void Buy();
};

class BoosterUi : public ie::Behaviour {
public:
    ie::Label* _timer = nullptr;
    ie::Node* timeBack = nullptr;
    void Update(float dt) override;
};
