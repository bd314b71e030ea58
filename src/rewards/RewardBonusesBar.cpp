/*
 * Starts, counts down and ends the three timed bonuses by writing multipliers into RewardBonuses,
 * where a value of 1 means no bonus. The reward manager calls one of the Alindi methods, which
 * sets the multiplier, its running flag and the badge; Update then refreshes the countdown and
 * puts the multiplier back. Taps and freelancers are timed by the UTC clock, investments by the
 * game's hour. EndBonus reports back to the manager so that its count towards the next offer
 * starts over.
 */
#include "rewards/RewardBonusesBar.h"

#include "base/Lang.h"
#include "base/RewardBonuses.h"
#include "core/GunveSaat.h"
#include "platform/engine.h"
#include "platform/widgets.h"
#include "rewards/RewardAdsManager.h"

IE_STATE_DEFINE(RewardBonusesBar, IE_REWARDBONUSESBAR_FIELDS, instance = nullptr;);

RewardBonusesBar* RewardBonusesBar::instance = nullptr;

namespace {

// Without a clock both the start and the present are 0, so elapsed stays 0 and a timed bonus does
// not run out.
int64_t NowUtc() {
    const ie::IClock* clock = ie::services().clock;
    return clock ? clock->NowUtc().unixSeconds : 0;
}

using ie::Show;

} // namespace

// Seconds count down from 60, not 59, and are not padded: 0 gives "3:60", 59 gives "3:1", 60 gives
// "2:60" and 239 gives "0:1". A clock set back gives a negative elapsed, which is treated as 0.
std::string RewardBonusesBar::ClickLabel(int64_t elapsed) {
    if (elapsed < 0) elapsed = 0;
    const int64_t minutes = elapsed / 60, seconds = elapsed % 60;
    if (minutes > 3) return "0:0"; // the last moment before it ends
    return std::to_string(3 - minutes) + ":" + std::to_string(60 - seconds);
}

std::string RewardBonusesBar::FreelancerLabel(int64_t elapsed) {
    if (elapsed < 0) elapsed = 0;
    return "00:" + std::to_string(60 - elapsed % 60);
}

std::string RewardBonusesBar::InvestLabel(int daysLeft) { return std::to_string(daysLeft) + " " + Lang::Get().Daystext(); }

void RewardBonusesBar::Awake() { ie::KeepFirstInstance(this, instance); }

void RewardBonusesBar::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// A new top bar starts without any bonus: none survives a restart (the statics start at 1)
// or the jail, which takes the bar down while a bonus may run.
void RewardBonusesBar::Start() {
    // The offer's panel dims everything, the head-up display too: the bar draws last.
    if (ie::Node* top = node()->parent(); top && top->persistent()) top->SetAsLastSibling();
    // A multiplier left above 1 would make RewardAdsManager::AnyBonus true and hold back further
    // offers.
    if (clickbonusaldim || freelancerbonusaldim || investbonusaldim) {
        RewardBonuses::DoubleClickBonus = 1;
        RewardBonuses::Freelancer40x = 1;
        RewardBonuses::invests30x = 1;
    }
    clickbonusaldim = freelancerbonusaldim = investbonusaldim = false;
    investdays = 0;
    Show(_bonustimer, false);
    Show(_RewardTopButon, false);
    Show(_RewardObj, false);
    HidePictures();
}

void RewardBonusesBar::SetTimer(const std::string& text) {
    // Update calls this on each frame of a tap or freelancer bonus, but the label is written only
    // when the text changes.
    if (shownTimer == text) return;
    shownTimer = text;
    if (_timer) _timer->text = text;
}

void RewardBonusesBar::ShowBadge(int badge) {
    Show(_bonustimer, true);
    if (!_bonustimer) return;
    for (size_t i = 0; i < _bonustimer->childCount() && i < 3; ++i) Show(_bonustimer->child(i), static_cast<int>(i) == badge);
}

void RewardBonusesBar::ClickBonusAlindi() {
    clickbonusaldim = true;
    RewardBonuses::DoubleClickBonus = kTapTimes;
    _clickbonustimer = NowUtc();
    ShowBadge(0);
    SetTimer(ClickLabel(0));
}

void RewardBonusesBar::FreelancerBonusAlindi() {
    RewardBonuses::Freelancer40x = kFreelancerTimes;
    freelancerbonusaldim = true;
    _freelancerbonustimer = NowUtc();
    ShowBadge(1);
    SetTimer(FreelancerLabel(0));
}

void RewardBonusesBar::investBonusAlindi() {
    RewardBonuses::invests30x = kInvestTimes;
    investdays = 0;
    investbonusaldim = true;
    SetTimer(InvestLabel(kInvestDays));
    ShowBadge(2);
}

// The countdown panel is shared by the three bonuses. One is enough because the manager shows no
// new offer while a multiplier differs from 1.
void RewardBonusesBar::EndBonus() {
    if (RewardAdsManager::instance) RewardAdsManager::instance->SaveTime();
    Show(_bonustimer, false);
}

void RewardBonusesBar::Update(float) {
    // Real time, so the bonus runs out whatever the player does meanwhile.
    if (clickbonusaldim) {
        const int64_t elapsed = NowUtc() - _clickbonustimer;
        SetTimer(ClickLabel(elapsed));
        // The limit is strict, so second 240 still belongs to the bonus and shows "0:0"; it ends
        // at 241.
        if (elapsed > 4 * 60) {
            RewardBonuses::DoubleClickBonus = 1;
            clickbonusaldim = false;
            EndBonus();
        }
    }
    if (freelancerbonusaldim) {
        const int64_t elapsed = NowUtc() - _freelancerbonustimer;
        SetTimer(FreelancerLabel(elapsed));
        if (elapsed > 60) {
            RewardBonuses::Freelancer40x = 1;
            freelancerbonusaldim = false;
            EndBonus();
        }
    }
    // An Update that finds the hour at exactly 0 counts one day, so this relies on that value
    // lasting a single frame per day. The label shows 2, then 1, then 0 days, and the third count
    // ends the bonus.
    if (investbonusaldim && GunveSaat::saat == 0.0f) {
        SetTimer(InvestLabel(2 - investdays));
        investdays += 1;
        if (investdays >= kInvestDays) {
            RewardBonuses::invests30x = 1;
            investdays = 0;
            investbonusaldim = false;
            EndBonus();
        }
    }
}

void RewardBonusesBar::ShowPicture(int reward) {
    // Out-of-range rewards are clamped to the first or last picture: 0 gives index 0, 3 gives 2
    // and 7 gives 4.
    const int index = reward < 1 ? 0 : reward > 5 ? 4 : reward - 1;
    for (int i = 0; i < 5; ++i) Show(pictures[i], i == index);
}

void RewardBonusesBar::HidePictures() {
    for (ie::Node* p : pictures) Show(p, false);
}
