#include "base/RewardBonuses.h"

#include "platform/field_registry.h"

int RewardBonuses::DoubleClickBonus = 1;
int RewardBonuses::Freelancer40x = 1;
int RewardBonuses::invests30x = 1;

void RewardBonuses::ResetStatics() {
    DoubleClickBonus = 1;
    Freelancer40x = 1;
    invests30x = 1;
}

IE_FIELD(RewardBonuses, DoubleClickBonus);
IE_FIELD(RewardBonuses, Freelancer40x);
IE_FIELD(RewardBonuses, invests30x);
