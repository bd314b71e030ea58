// The balloon trip: the scene "BaloonReset" wipes the run and writes back what a trip keeps,
// then boots into the new country.
#pragma once

#include "platform/behaviour.h"
#include "platform/routine.h"
#include "platform/widgets.h"

class BaloonResetLoad : public ie::Behaviour {
public:
    ie::Slider* progress = nullptr; ///< how far the trip has come, for the player

    void Start() override; ///< starts ResetNow
    ie::Routine ResetNow();
    bool wiped() const { return wiped_; }

private:
    void Step(float to);
    bool wiped_ = false;
};

namespace travel {
void BuildTripScene(ie::Node& root); ///< the scene "BaloonReset"
} // namespace travel
