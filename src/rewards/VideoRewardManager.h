// The rewarded-video manager.
#pragma once

#include "platform/behaviour.h"

class VideoRewardManager : public ie::Behaviour {
public:
    static int RewardAdsOn; ///< rewarded videos switched on; "RewardadsON"

    // Puts every static above back to its program-start value.
    static void ResetStatics();
};
