// The timed bonuses won with rewarded videos. Each multiplier is 1 while its bonus is off.
// Shared state only: the office, freelancers and investments read it.
#pragma once

#include "base/state_table.h"

#define IE_REWARDBONUSES_FIELDS(X)                                                        \
    X(int, DoubleClickBonus, 1) /* tap multiplier, 8 while the tap bonus runs */          \
    X(int, Freelancer40x, 1)    /* freelancer pay multiplier, 40 while its bonus runs */  \
    X(int, invests30x, 1)       /* city investment multiplier, 30 while its bonus runs */

class RewardBonuses {
public:
    IE_STATE_FIELDS(IE_REWARDBONUSES_FIELDS)
};
