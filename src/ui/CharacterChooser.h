// The character choice: the worker of the office is the character "AktifChar" names.
#pragma once

#include "base/state_table.h"
#include "platform/behaviour.h"

#define IE_CHARACTERCHOOSER_FIELDS(X)             \
    X(int, choosen, 0) /* the active character */

class CharacterChooser : public ie::Behaviour {
public:
    IE_STATE_FIELDS(IE_CHARACTERCHOOSER_FIELDS)

    void Awake() override { KarakterYarat(); }
    // Spawns "Karakter/MainKarakter" + the stored number under this node as "MainKarakter" +
    // the number (unless the office built that worker already) and makes it the chosen one.
    void KarakterYarat();
};
