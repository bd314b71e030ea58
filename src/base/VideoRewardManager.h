// The rewarded-video switch the settings and the boot share. State only; the video
// manager's behaviour gets a controller of its own.
#pragma once

#include "base/state_table.h"

#define IE_VIDEOREWARDMANAGER_FIELDS(X)                                     \
    X(int, RewardAdsOn, 0) /* rewarded videos switched on; "RewardadsON" */

class VideoRewardManager {
public:
    IE_STATE_FIELDS(IE_VIDEOREWARDMANAGER_FIELDS)
};
