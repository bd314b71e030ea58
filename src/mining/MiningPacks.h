// The buy-a-machine button of the mining screen, with the machine racks and their labels.
#pragma once

#include <array>
#include <string>

#include "platform/behaviour.h"
#include "platform/widgets.h"

class MiningPacks : public ie::Behaviour {
public:
    int Ucreti = 40000; ///< price of the first machine (content)
    int UcretNew = 0;   ///< price of the next one: Ucreti + Ucreti m m
    int aktifmakine = 0;
    std::array<ie::Node*, 7> machines{}; ///< _machine1img .. _machine7img
    ie::Label* _fiyat = nullptr;
    ie::Label* _dailyearn = nullptr;
    ie::Label* _aktifmakinem = nullptr;
    ie::Node* _upgsayfasi = nullptr; ///< the upgrade page
    ie::Node* _upgbuttonu = nullptr; ///< the button that opens it
    ie::Node* Makineler = nullptr;   ///< the machines panel
    ie::Button* button = nullptr;    ///< its own buy button

    // The next machine's price with m owned (32-bit, wrapping like the rest of the game).
    static int Price(int base, int owned);
    // The price as the button shows it: dotted, "12.34 M" above a million, "MAX" above six.
    static std::string PriceText(int price);

    void Start() override;
    void Update(float dt) override;
    void Package();      ///< buys one machine
    void UpgradeAc();    ///< opens the upgrade page (with a machine)
    void Makineleriac(); ///< back to the machines
    void Fiyatgoster();
    void MakineKoyan();
};
