// The llama gift's panel: taps on the llama fill the bar, and a full bar bursts the gift box
// open and pays money (the reward value times the level, raised by the black market's llama
// upgrade), reputation and pending coupons.
#pragma once

#include <cstdint>

#include "base/state_table.h"
#include "platform/behaviour.h"

namespace ie {
class Animator;
class Label;
class Node;
class Slider;
}

#define IE_REWARDUICONTROLLER_FIELDS(X)                                          \
    X(float, lamaclickpoint, 0.0f) /* points earned by tapping the llama */     \
    X(bool, isRewarding, false)    /* the gift opens and pays */                 \
    X(bool, lamacheck, false)      /* the bar stays full after a payout */       \
    X(int64_t, lastPayout, 0)      /* the money of the last gift */

class RewardUiController : public ie::Behaviour {
public:
    IE_STATE_FIELDS(IE_REWARDUICONTROLLER_FIELDS)

    static constexpr float kBarMax = 100.0f;
    static constexpr float kPointsPerTap = 3.0f;
    static constexpr float kBarSpeed = 15.0f; ///< bar points a second, however fast the taps
    static constexpr int kReputation = 500;   ///< before the coupon upgrades
    static constexpr int kPendingCoupons = 200;

    ie::Slider* _lama = nullptr;      ///< the tap bar
    ie::Node* llama = nullptr;        ///< the llama, squashed by each tap
    ie::Node* hearts = nullptr;       ///< hearts that rise from the llama while it is tapped
    ie::Node* animatedGiftBox = nullptr;
    ie::Node* sunburst = nullptr;
    ie::Node* burst = nullptr;        ///< the confetti when the box bursts
    ie::Node* won = nullptr;          ///< what shows with "WON"
    ie::Label* rewardText = nullptr;  ///< the amount won
    ie::Label* extraText = nullptr;   ///< the reputation and coupons won
    ie::Label* _youwon = nullptr;
    ie::Label* _birsaatsonra = nullptr;
    ie::Animator* _anim = nullptr;    ///< its flag "WON" is the win state

    // The money of a gift: V times the level, plus the llama upgrade's percentage of it.
    static int64_t GiftMoney(int value, int level, int upgradePercent);
    // "$420", or the first five characters of the dot-grouped amount and M, B or T.
    static std::string MoneyLabel(int64_t money);

    void Start() override;
    void OnEnable() override;
    void Update(float dt) override;

    void lamaclicker(); ///< a tap on the llama
    void Close();       ///< the close buttons; refused while the gift pays

private:
    ie::Routine CRPlayRewardAnim(int value);
    ie::Routine Bounce();
    void ShowWon(bool on);
    float Cosmetic(float lo, float hi);

    uint32_t cosmetic_ = 12345;
    double lastTapAt_ = 0.0;
};
