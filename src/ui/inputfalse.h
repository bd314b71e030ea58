// Empties its node's input field whenever the node is hidden.
#pragma once

#include "platform/behaviour.h"

class inputfalse : public ie::Behaviour {
public:
    void OnDisable() override;
};
