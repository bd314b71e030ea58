// The timed bonuses the rewarded videos win, on the kept top bar "TopCanvasStatic": taps x8
// for four minutes and freelancers x40 for a minute of real time, city investments x30 for
// three game days; a badge with its countdown shows while one runs. It also holds the offer's
// controls (the button on the top bar and the panel), which the video manager drives.
#pragma once

#include <cstdint>
#include <string>

#include "base/state_table.h"
#include "platform/behaviour.h"

namespace ie {
class Button;
class Label;
class Node;
}

#define IE_REWARDBONUSESBAR_FIELDS(X)                                                     \
    X(bool, clickbonusaldim, false)      /* the tap bonus runs */                        \
    X(bool, freelancerbonusaldim, false) /* the freelancer bonus runs */                 \
    X(bool, investbonusaldim, false)     /* the investment bonus runs */                 \
    X(int64_t, _clickbonustimer, 0)      /* UTC start of the tap bonus, seconds */       \
    X(int64_t, _freelancerbonustimer, 0) /* UTC start of the freelancer bonus */         \
    X(int, investdays, 0)                /* day starts counted during the investment bonus */ \
    X(std::string, shownTimer, "")       /* the countdown shown */

class RewardBonusesBar : public ie::Behaviour {
public:
    IE_STATE_FIELDS(IE_REWARDBONUSESBAR_FIELDS)

    static RewardBonusesBar* instance; ///< the top bar's, null while there is none

    // The offer's controls.
    ie::Node* _RewardTopButon = nullptr; ///< the reward button on the top bar
    ie::Node* _RewardObj = nullptr;      ///< the offer's panel
    ie::Button* _rewardget = nullptr;    ///< watch; child 0 its ready label, child 1 its waiting label
    ie::Node* _maybelater = nullptr;
    ie::Node* pictures[5] = {};          ///< BTC, taps, double money, investments, freelancers
    // The bonus countdown.
    ie::Node* _bonustimer = nullptr;     ///< its panel; children 0, 1, 2 the tap, freelancer and investment badges
    ie::Label* _timer = nullptr;

    static constexpr int kTapTimes = 8, kFreelancerTimes = 40, kInvestTimes = 30;
    static constexpr int kInvestDays = 3;

    // The tap bonus's countdown after `elapsed` seconds: "3:60", "3:59", ... "0:1".
    static std::string ClickLabel(int64_t elapsed);
    static std::string FreelancerLabel(int64_t elapsed); ///< "00:60" ... "00:1"
    static std::string InvestLabel(int daysLeft);        ///< "3 Days"

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    void ClickBonusAlindi();
    void FreelancerBonusAlindi();
    void investBonusAlindi();

    void ShowPicture(int reward); ///< only the picture of that reward (5 or more: the freelancers')
    void HidePictures();

private:
    void ShowBadge(int badge);
    void EndBonus();
    void SetTimer(const std::string& text);
};
