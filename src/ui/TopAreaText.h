// The current task's bar at the top of the office: its node's first child is shown while an
// activity runs (GameManager::isAlindimi) and hidden otherwise.
#pragma once

#include "base/state_table.h"
#include "platform/behaviour.h"

#define IE_TOPAREATEXT_FIELDS(X)                                                \
    X(bool, falseothers, false) /* set: this controller leaves the bar alone */

class TopAreaText : public ie::Behaviour {
public:
    IE_STATE_FIELDS(IE_TOPAREATEXT_FIELDS)

    void Update(float dt) override;

};
