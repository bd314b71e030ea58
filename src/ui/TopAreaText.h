// The current task's bar at the top of the office: its node's first child is shown while an
// activity runs (GameManager::isAlindimi) and hidden otherwise.
#pragma once

#include "platform/behaviour.h"

class TopAreaText : public ie::Behaviour {
public:
    static bool falseothers; ///< set: this controller leaves the bar alone

    void Update(float dt) override;

    static void ResetStatics();
};
