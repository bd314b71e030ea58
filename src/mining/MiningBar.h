// The mining screen's progress bar towards the day's yield, and its BTC label.
#pragma once

#include "platform/behaviour.h"
#include "platform/widgets.h"

class MiningBar : public ie::Behaviour {
public:
    ie::Slider* bar = nullptr;
    ie::Label* _Bitcoin = nullptr;

    // How fast the bar moves (per second) at value v towards a maximum m, while the
    // seconds counted are `counted`: fast at first, then slower as it nears the top.
    static float Rate(float counted, float value, float maximum);

    void Start() override;
    void Update(float dt) override;
};

// The mining screen's fixed labels in the player's language.
class MiningLanguage : public ie::Behaviour {
public:
    ie::Label* _1machine = nullptr;
    ie::Label* activebtc = nullptr;
    ie::Label* dailyrev = nullptr;
    ie::Label* activemac = nullptr;
    ie::Label* upgradetext = nullptr;
    void Start() override;
};
