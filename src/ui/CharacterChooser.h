// The character choice.
#pragma once

#include "platform/behaviour.h"

class CharacterChooser : public ie::Behaviour {
public:
    static int choosen; ///< the active character

    // Puts every static above back to its program-start value.
    static void ResetStatics();
};
