/*
 * Defines the static skill fields from the header's table, which sets their start values.
 */
#include "base/Player.h"


IE_STATE_DEFINE(Player, IE_PLAYER_FIELDS);

