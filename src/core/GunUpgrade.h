// The day-speed upgrade: each level shortens the game day.
#pragma once

#include "platform/behaviour.h"

class GunUpgrade : public ie::Behaviour {
public:
    static int Gunxnow; ///< day-speed level; "ZmnTommy"

    // Puts every static above back to its program-start value.
    static void ResetStatics();
};
