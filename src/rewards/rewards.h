// What the game uses of the rewards: the llama gift (its panel and the bottom bar's
// countdown), the rewarded videos on the kept "RewardAdsManager" and the timed bonuses on
// the kept top bar "TopCanvasStatic".
//
//   if (!rewards::LoadContent(&error)) ...   // at start, with the other content files
//   rewards::BuildLlamaGift(officeRoot);     // after the dim layer: "LlamaGiftPanel"
//   rewards::BuildVideoRewards(officeRoot);  // after the kept top bar exists
#pragma once

#include <array>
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

// The kept manager "RewardAdsManager" (once a run) and, on the kept top bar
// "TopCanvasStatic" when it has none yet, the reward button, the offer's panel and the
// bonus badge. After the top bar was made.
void BuildVideoRewards(ie::Node& root);

// What the video card says about the game, in the language in use.
struct VideoCardTexts {
    std::string title;
    std::array<std::string, 3> lines;
    std::string hint;  ///< watch to the end
    std::string close; ///< closing early gives nothing
};
VideoCardTexts VideoCardWords();

} // namespace rewards
