// The rewarded-video switch the settings and the boot share, and the offer in this cycle.
// State only; the video manager's behaviour is the rewards' RewardAdsManager.
#pragma once

#include "base/state_table.h"

#define IE_VIDEOREWARDMANAGER_FIELDS(X)                                                   \
    X(int, RewardAdsOn, 0) /* 1 when the player switched video offers off; "RewardadsON" */ \
    X(int, RewardNum, 1)   /* the reward on offer, 1 to 5 */                              \
    X(bool, yenidenac, false) /* the reward button was shown in this cycle */

class VideoRewardManager {
public:
    IE_STATE_FIELDS(IE_VIDEOREWARDMANAGER_FIELDS)
};
