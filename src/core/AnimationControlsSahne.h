// The worker's figures: the working one while an activity runs, otherwise the looping idle
// figure with a one-shot idle every 10 s. Also picks the clip the worker's animator plays.
#pragma once

#include "platform/behaviour.h"

class AnimationControlsSahne : public ie::Behaviour {
public:
    ie::Node* working = nullptr;  ///< at the keyboard
    ie::Node* idleLoop = nullptr; ///< idle, breathing
    ie::Node* idleOnce = nullptr; ///< the one-shot idle (a stretch)
    ie::Node* angry = nullptr;    ///< stays hidden
    ie::Animator* animator = nullptr; ///< the worker's animator (its node's when null)

    static constexpr float kIdleSeconds = 10.0f;  ///< looping idle before the one-shot
    static constexpr float kCycleSeconds = 11.3f; ///< the one-shot ends, the cycle restarts

    float timer = 0.0f;

    void Start() override;
    void Update(float dt) override;

private:
    void Show(ie::Node* figure, bool on);
};
