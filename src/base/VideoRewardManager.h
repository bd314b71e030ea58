// The rewarded-video switch the settings and the boot share. State only; the video
// manager's behaviour gets a controller of its own.
#pragma once

class VideoRewardManager {
public:
    static int RewardAdsOn; ///< rewarded videos switched on; "RewardadsON"

    // Puts every static above back to its program-start value.
    static void ResetStatics();
};
