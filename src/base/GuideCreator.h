// The tutorial's progress, as the boot, the office and the resets see it. The controller
// that spawns the two guides when the office starts is in ui/guides.cpp.
#pragma once

#include "base/state_table.h"
#include "platform/behaviour.h"

#define IE_GUIDECREATOR_FIELDS(X)                                                     \
    X(int, GuideNum, 0)   /* the tutorial's step, 0 to 13; not stored: a restart begins at 0 */ \
    X(int, GuideBitti, 0) /* the tutorial is done; "GuideTaken4" */

class GuideCreator : public ie::Behaviour {
public:
    IE_STATE_FIELDS(IE_GUIDECREATOR_FIELDS)

    static constexpr int kLastStep = 13;      ///< the step at which the tutorial is done
    static constexpr int kLastBottomStep = 7; ///< steps 0..7 are the bottom guide's

    void Start() override; ///< spawns the bottom and the top guide while the tutorial runs
};
