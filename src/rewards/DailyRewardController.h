// When the next llama gift is due, and what it may be worth. The due time is stored, so it
// outlives restarts; every reset deletes it, and a missing or unreadable time is due now.
#pragma once

#include <cstdint>

#include "base/state_table.h"
#include "platform/behaviour.h"
#include "platform/services.h"

#define IE_DAILYREWARDCONTROLLER_FIELDS(X) \
    X(bool, disable, false) /* the gift button shows no state */

class DailyRewardController : public ie::Behaviour {
public:
    IE_STATE_FIELDS(IE_DAILYREWARDCONTROLLER_FIELDS)

    static DailyRewardController* Instance; ///< the live one; a second copy removes itself

    // The interval and the reward range (both ends included): these construction values
    // until the office is composed with content/rewards.json.
    static constexpr int kDefaultHours = 6, kDefaultMinValue = 20, kDefaultMaxValue = 50;
    static inline int rewardIntervalHours = kDefaultHours;
    static inline int rewardIntervalMinutes = 0;
    static inline int rewardIntervalSeconds = 0;
    static inline int minRewardValue = kDefaultMinValue;
    static inline int maxRewardValue = kDefaultMaxValue;

    void Awake() override;
    void OnDestroy() override;

    // All on the device's local clock, which is trusted.
    static ie::DateTime NextRewardTime();
    static int64_t TimeUntilReward(); ///< seconds; zero or less when due
    static bool CanRewardNow();
    static int GetRandomReward(); ///< from minRewardValue to maxRewardValue
    static void ResetNextRewardTime(); ///< now plus the interval, stored at once
    static void StoreNextRewardTime(const ie::DateTime& t);

    // The countdown as the gift button shows it: "0" when due, else the minutes part of
    // the time left ("5 mins" for 2 h 5 min; the hours are not shown).
    static std::string CountdownText(int64_t secondsLeft);
    static int64_t IntervalSeconds();
};
