// The llama gift's button on the bottom bar: its countdown, the due marker, and opening the
// gift panel when the gift is due (a short "not yet" hint otherwise).
#pragma once

#include "platform/behaviour.h"

namespace ie {
class Label;
class Node;
}

class GiftBox : public ie::Behaviour {
public:
    ie::Node* dailyRewardBtn = nullptr;    ///< the button
    ie::Label* dailyRewardBtnText = nullptr; ///< its countdown
    ie::Node* _ready = nullptr;            ///< the due marker
    ie::Node* rewardUI = nullptr;          ///< the gift panel
    ie::Node* rewardtimer = nullptr;       ///< the "not yet" hint

    static constexpr float kHintSeconds = 2.0f;

    void Start() override;
    void Update(float dt) override;

    void GrabDailyReward(); ///< the button
    void HideRewardUI();    ///< closes the panel through its controller
    void kapattimer();      ///< hides the hint

private:
    void Refresh();
    ie::Routine HideHintLater();
    float sinceRefresh_ = 0.0f;
};
