// The timed bonuses won with rewarded videos. Each multiplier is 1 while its bonus is off.
// Shared state only: the office, freelancers and investments read it.
#pragma once

class RewardBonuses {
public:
    static int DoubleClickBonus; ///< tap multiplier, 8 while the tap bonus runs
    static int Freelancer40x;    ///< freelancer pay multiplier, 40 while its bonus runs
    static int invests30x;       ///< city investment multiplier, 30 while its bonus runs

    // Puts every static above back to its program-start value.
    static void ResetStatics();
};
