/*
 * Decides whether a gift is due by comparing one stored moment with the clock. Reading goes from
 * the stored text through NextRewardTime to TimeUntilReward, whose sign CanRewardNow tests and
 * whose value CountdownText turns into words. Writing goes from ResetNextRewardTime, which adds
 * the interval to the present moment, to StoreNextRewardTime. These methods are static and share
 * the stored key and the static settings, so callers need no instance.
 */
#include "rewards/DailyRewardController.h"

#include <charconv>
#include <string>

#include "base/stored_keys.h"
#include "platform/engine.h"
#include "rewards/rewards_texts.h"

// The trailing statements name the statics that the field table leaves out: Instance, the interval
// and the reward range.
IE_STATE_DEFINE(DailyRewardController, IE_DAILYREWARDCONTROLLER_FIELDS, Instance = nullptr;
                rewardIntervalHours = kDefaultHours; rewardIntervalMinutes = 0; rewardIntervalSeconds = 0;
                minRewardValue = kDefaultMinValue; maxRewardValue = kDefaultMaxValue;);

DailyRewardController* DailyRewardController::Instance = nullptr;

namespace {

ie::DateTime NowLocal() {
    const ie::IClock* clock = ie::services().clock;
    return clock ? clock->NowLocal() : ie::DateTime{};
}

} // namespace

void DailyRewardController::Awake() { ie::KeepFirstInstance(this, Instance); }

// A duplicate being destroyed must not clear the pointer to the live instance.
void DailyRewardController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Stored as the decimal text of the moment's seconds since 1970 (UTC), which the local
// clock's moments compare with directly.
ie::DateTime DailyRewardController::NextRewardTime() {
    // Read first because it serves twice: as the answer when no usable time is stored, and as the
    // source of the UTC offset, which the stored text does not carry.
    const ie::DateTime now = NowLocal();
    const std::string text = keys::TAPRO_NEXT_DAILY_REWARD_TIME.Get();
    int64_t at = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, at);
    if (text.empty() || ec != std::errc() || p != end) return now; // none, or unreadable: due now
    return ie::DateTime{at, now.utcOffsetSeconds};
}

int64_t DailyRewardController::TimeUntilReward() { return NextRewardTime().unixSeconds - NowLocal().unixSeconds; }

bool DailyRewardController::CanRewardNow() { return TimeUntilReward() <= 0; }

int DailyRewardController::GetRandomReward() {
    // A maximum below the minimum is raised to it: 20 and 10 draw from 20 to 20.
    const int lo = minRewardValue, hi = maxRewardValue < minRewardValue ? minRewardValue : maxRewardValue;
    ie::IRandom* random = ie::services().random;
    return random ? random->Range(lo, hi) : lo;
}

int64_t DailyRewardController::IntervalSeconds() {
    // Widened before multiplying, so large hour counts do not overflow int; the default 6 hours
    // give 21600.
    return int64_t{rewardIntervalHours} * 3600 + int64_t{rewardIntervalMinutes} * 60 + rewardIntervalSeconds;
}

void DailyRewardController::ResetNextRewardTime() {
    // Counts from now and not from the old due time, so a gift collected late does not shorten the
    // next wait.
    ie::DateTime next = NowLocal();
    next.unixSeconds += IntervalSeconds();
    StoreNextRewardTime(next);
}

// The frame's writes are committed as one at its end, which is as soon as the store allows.
void DailyRewardController::StoreNextRewardTime(const ie::DateTime& t) {
    keys::TAPRO_NEXT_DAILY_REWARD_TIME.Set(std::to_string(t.unixSeconds));
}

std::string DailyRewardController::CountdownText(int64_t secondsLeft) {
    if (secondsLeft <= 0) return "0";
    // 7500 seconds are 125 minutes, and 125 % 60 leaves 5. With 59 seconds left the number is 0,
    // but the word still follows it, unlike the bare "0" of a due gift.
    const int64_t minutes = (secondsLeft / 60) % 60;
    return std::to_string(minutes) + " " + RewardWords(RewardText::Mins);
}
