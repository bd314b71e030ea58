// content/rewards.json: the llama gift's interval and reward range, checked at start.
#include <string>

#include "platform/content.h"
#include "rewards/rewards.h"

namespace rewards {

namespace {

// The third and fourth arguments of each Int call are the field's own limits, so 59 minutes pass
// and 60 do not. Rules that span several fields follow once all five are read.
void ReadRewards(ie::ContentFile& file, RewardsContent& c) {
    const ie::ContentValue& llama = file.Object(file.root(), "llamaGift");
    c.intervalHours = file.Int(llama, "intervalHours", 0, 24 * 7);
    c.intervalMinutes = file.Int(llama, "intervalMinutes", 0, 59);
    c.intervalSeconds = file.Int(llama, "intervalSeconds", 0, 59);
    c.minRewardValue = file.Int(llama, "minRewardValue", 1, 1000000);
    c.maxRewardValue = file.Int(llama, "maxRewardValue", 1, 1000000);
    // The ok() test keeps a failed read from being compared as if it were a real value. Equal
    // bounds pass; 50 to 20 is refused.
    if (file.ok() && c.maxRewardValue < c.minRewardValue)
        file.Fail(*llama.Find("maxRewardValue"), "must be at least minRewardValue");
    // Each part may be 0 alone, so 0/0/30 is a valid interval and only 0/0/0 is refused.
    if (file.ok() && c.intervalHours == 0 && c.intervalMinutes == 0 && c.intervalSeconds == 0)
        file.Fail(llama, "the interval must be longer than nothing");
}

// Both loading functions fill this one slot through ReadRewards, and Settings reads from it.
ie::ContentSlot<RewardsContent> g_content{"rewards.json", ReadRewards};

} // namespace

bool LoadContentText(const std::string& json, const std::string& sourceName, std::string* error) {
    return g_content.LoadText(json, sourceName, error);
}

bool LoadContent(std::string* error) { return g_content.Load(error); }

const RewardsContent& Settings() { return g_content.Get(); }

} // namespace rewards
