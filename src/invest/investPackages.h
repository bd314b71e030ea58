// The city's skyline on the investment screen: one picture per investment built.
#pragma once

#include <array>

#include "platform/behaviour.h"

class investPackages : public ie::Behaviour {
public:
    void Update(float dt) override;
    void CheckFalse(); ///< shows picture k once k investments are built; never hides one
    std::array<ie::Node*, 28> invs{}; ///< invs1 .. invs28

private:
    int applied_ = -1;
};
