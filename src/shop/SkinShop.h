// One character skin for BTC: bought once, then chosen as the worker's look.
#pragma once

#include "platform/behaviour.h"
#include "platform/widgets.h"

class SkinShop : public ie::Behaviour {
public:
    int SkinCharNum = 0; ///< 0 is the basic character, always owned
    int fiyat = 0;       ///< BTC
    ie::Label* priceLabel = nullptr;
    ie::Button* button = nullptr;
    ie::Node* activeMark = nullptr; ///< shown on the skin in use

    static bool Owned(int skin);
    void Start() override;
    void Update(float dt) override;
    void Press();
};
