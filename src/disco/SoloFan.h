// The club's scoreboard: the player's fans and money, kept current every frame.
#pragma once

#include <string>

#include "platform/behaviour.h"

namespace ie {
class Label;
}

class SoloFan : public ie::Behaviour {
public:
    ie::Label* _fan = nullptr;
    ie::Label* _para = nullptr;

    void Update(float dt) override;

    // The money label: the plain number up to a million, above it the first characters of
    // the dot-grouped amount and M, B or T ("12.34 M" for 12,345,678).
    static std::string MoneyText(double money);
};
