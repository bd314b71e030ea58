// Hides its object again a set number of seconds after each time it appears (tap pop-ups).
#pragma once

#include "platform/behaviour.h"

class FalseSecondsLater : public ie::Behaviour {
public:
    float seconds = 0.5f;

    void OnEnable() override;

private:
    ie::Routine HideLater();
};
