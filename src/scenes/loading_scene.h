// The boot scene "Loading": the boot controller and its screen (name, artwork, a bar that
// follows the boot steps and a rotating tip).
#pragma once

#include "platform/behaviour.h"
#include "platform/widgets.h"

class LoadingScriptStart;

void BuildLoadingScene(ie::Node& root);

// Draws the boot's progress: fills the bar smoothly towards the share of steps done and
// changes the tip now and then.
class LoadingScreenView : public ie::Behaviour {
public:
    LoadingScriptStart* loader = nullptr;
    ie::Slider* bar = nullptr;
    ie::Label* tip = nullptr;
    ie::Label* caption = nullptr;
    ie::Node* emblem = nullptr; ///< bobs gently

    static constexpr float kTipSeconds = 2.5f;

    void Start() override;
    void Update(float dt) override;

private:
    void ShowTip();
    int tipIndex_ = 0;
    float tipTimer_ = 0.0f;
    float time_ = 0.0f;
    float emblemY_ = 0.0f;
};
