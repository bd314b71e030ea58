// Switches its node's toggle off whenever the node is hidden, so a panel opens fresh.
#pragma once

#include "platform/behaviour.h"

class ToogleFalse : public ie::Behaviour {
public:
    void OnDisable() override;
};
