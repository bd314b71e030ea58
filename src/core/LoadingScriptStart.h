// The boot: reads the saved state into the shared statics, fills in the defaults of a first
// start, repairs saves of older versions, then loads the office. Runs at program start and
// again after a full restart or a travel.
#pragma once

#include "platform/behaviour.h"

class LoadingScriptStart : public ie::Behaviour {
public:
    static constexpr int kStepCount = 7; ///< steps before the office is loaded

    // Keeps the screen awake for the rest of the run and starts LoadingNow.
    void Start() override;

    // The steps in order with their pauses (about 5 s in all), then loads "Sahne".
    ie::Routine LoadingNow();
    int stepsDone() const { return stepsDone_; } ///< for the loading bar

    // The steps. They work on the statics and the store only.
    static void GuncellemeProblemi(); ///< 0: repairs of second-generation saves
    static void GameManagerStart();   ///< 1: the activity flags
    static void GameManagerScript();  ///< 2: first-start defaults, app under development, experience
    static void GameManagerScript2(); ///< 3: currencies, counters, money conversion
    static void PlayerScript();       ///< 4: skills, clock, guide, health and mood
    static void Mailisleri();         ///< 5: inbox counters
    static void Coupons();            ///< 6: coupon upgrade percentages, pending coupons

private:
    int stepsDone_ = 0;
};
