/*
 * Defines the rewarded-video statics from the header's table; no logic lives here.
 */
#include "base/VideoRewardManager.h"


IE_STATE_DEFINE(VideoRewardManager, IE_VIDEOREWARDMANAGER_FIELDS);

