// The level controller: the first-start set-up, and a level-up whenever the experience
// passes the level's threshold (Level x 550), at most one per 3.2 s, each worth 10 BTC
// paid 0.2 s later and counted towards the next hacker-attack check.
#pragma once

#include "platform/behaviour.h"
#include "platform/routine.h"

class Experience : public ie::Behaviour {
public:
    static constexpr int kExpPerLevel = 550;
    static constexpr int kLevelBtc = 10;
    static constexpr float kBtcDelay = 0.2f;
    static constexpr float kCoolDown = 3.0f; ///< after the BTC: 3.2 s between level-ups in all

    bool check = false; ///< a level-up happened less than 3.2 s ago

    void Update(float dt) override;
    void OnDestroy() override;

    // One frame of the level rules (the per-frame step without the pause test).
    void Step();

private:
    ie::Routine checkfalse();
    void PayLevelBtc();

    bool btcPending_ = false; ///< a level-up's BTC is not paid yet
};
