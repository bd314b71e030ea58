// Removes its object a set number of seconds after it was created (spawned effects).
#pragma once

#include "platform/behaviour.h"

class DestroyAfter : public ie::Behaviour {
public:
    float seconds = 2.0f;

    explicit DestroyAfter(float s = 2.0f) : seconds(s) {}
    void Awake() override;
};
