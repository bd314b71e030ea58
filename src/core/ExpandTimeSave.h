// Saves the experience and the time of day every 10 s, so a restart loses little.
#pragma once

#include "platform/behaviour.h"

class ExpandTimeSave : public ie::Behaviour {
public:
    static constexpr float kInterval = 10.0f;

    float timer = 0.0f;

    void Update(float dt) override;
};
