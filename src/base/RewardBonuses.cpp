/*
 * Defines the static bonus multipliers from the header's table, each starting at 1.
 */
#include "base/RewardBonuses.h"


IE_STATE_DEFINE(RewardBonuses, IE_REWARDBONUSES_FIELDS);

