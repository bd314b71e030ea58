#include "base/VideoRewardManager.h"

#include "platform/field_registry.h"

int VideoRewardManager::RewardAdsOn = 0;

void VideoRewardManager::ResetStatics() {
    RewardAdsOn = 0;
}

IE_FIELD(VideoRewardManager, RewardAdsOn);
