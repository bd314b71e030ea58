// Chooses how the screen scales to the display when a scene starts: on tall displays
// (width / height at most 0.5) the match leans 0.6 towards the height, otherwise 0.9.
// Our frontend letterboxes the whole design canvas, so nothing on the canvas moves; the
// chosen match is kept for a frontend that scales by it.
#pragma once

#include "platform/behaviour.h"

class CameraControl : public ie::Behaviour {
public:
    float match = 0.0f; ///< the width-or-height match chosen at start

    void Start() override;

    static float MatchFor(float aspect); ///< 0.6 at most 0.5, else 0.9
};
