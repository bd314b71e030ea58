// The character choice.
#pragma once

#include "base/state_table.h"
#include "platform/behaviour.h"

#define IE_CHARACTERCHOOSER_FIELDS(X)             \
    X(int, choosen, 0) /* the active character */

class CharacterChooser : public ie::Behaviour {
public:
    IE_STATE_FIELDS(IE_CHARACTERCHOOSER_FIELDS)
};
