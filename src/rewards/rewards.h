// What the game uses of the rewards: the llama gift (its panel and the bottom bar's
// countdown), the rewarded videos on the kept "RewardAdsManager" and the timed bonuses on
// the kept top bar "TopCanvasStatic".
//
//   if (!rewards::LoadContent(&error)) ...   // at start, with the other content files
//   rewards::BuildLlamaGift(officeRoot);     // after the dim layer: "LlamaGiftPanel"
//   rewards::BuildVideoRewards(officeRoot);  // after the kept top bar exists
#pragma once

#include <string>

namespace ie {
class Node;
}

namespace rewards {

// The llama gift's interval and reward range (content/rewards.json).
struct RewardsContent {
    int intervalHours = 1;
    int intervalMinutes = 0;
    int intervalSeconds = 0;
    int minRewardValue = 20;
    int maxRewardValue = 50;
};

bool LoadContent(std::string* error);
bool LoadContentText(const std::string& json, const std::string& sourceName, std::string* error);
const RewardsContent& Settings();

void ResetStatics();

// The gift panel "LlamaGiftPanel" and the gift button's countdown on "BottomButtons/7".
void BuildLlamaGift(ie::Node& root);

} // namespace rewards
