// The dimmed background behind an open panel.
#pragma once

#include "platform/behaviour.h"

class BackgroundAktif : public ie::Behaviour {
public:
    static bool Aktif; ///< the dimmed background is up

    // Puts every static above back to its program-start value.
    static void ResetStatics();
};
