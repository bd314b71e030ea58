// The subsystems of the game in one list: what the game asks of each one as a whole.
#pragma once

#include "base/game_reset.h"
