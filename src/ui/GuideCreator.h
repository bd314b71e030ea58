// The guides shown to a new player.
#pragma once

#include "platform/behaviour.h"

class GuideCreator : public ie::Behaviour {
public:
    static int GuideBitti; ///< the guides are done; "GuideTaken4"

    // Puts every static above back to its program-start value.
    static void ResetStatics();
};
