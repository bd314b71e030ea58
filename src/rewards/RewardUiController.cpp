/*
 * Turns taps into a gift. lamaclicker adds points, Update moves the bar towards them at a limited
 * speed, and a full bar starts CRPlayRewardAnim once DailyRewardController says a gift is due.
 * That routine animates the box, pays and shows the win card. Two flags guard the cycle:
 * isRewarding blocks taps and closing while the gift opens and pays, and lamacheck then freezes
 * the bar until the panel is closed or enabled again.
 */
#include "rewards/RewardUiController.h"

#include <algorithm>

#include "base/Lang.h"
#include "base/arith.h"
#include "base/market_upgrades.h"
#include "base/wallet.h"
#include "core/ExtensionMethod.h"
#include "core/GameManager.h"
#include "core/infoManager.h"
#include "kit/BackgroundAktif.h"
#include "kit/SoundManager.h"
#include "kit/notice.h"
#include "kit/text_binder.h"
#include "platform/asset_names.h"
#include "platform/engine.h"
#include "platform/widgets.h"
#include "rewards/DailyRewardController.h"
#include "rewards/rewards_texts.h"

IE_STATE_DEFINE(RewardUiController, IE_REWARDUICONTROLLER_FIELDS);

int64_t RewardUiController::GiftMoney(int value, int level, int upgradePercent) {
    // The product is widened to 64 bits before multiplying, so a high level cannot overflow int. A
    // value of 60 at level 7 passes 420 on to the upgrade.
    return market::LlamaGiftMoney(int64_t{value} * level, upgradePercent);
}

std::string RewardUiController::MoneyLabel(int64_t money) { return ExtensionMethod::shortPriceText(money); }

void RewardUiController::Start() {
    if (sunburst) sunburst->SetActive(true);
    if (_lama) {
        _lama->minValue = 0.0f;
        _lama->maxValue = kBarMax;
        _lama->SetValue(0.0f);
    }
    lamaclickpoint = 0.0f;
    ShowWon(false);
    // The game's own words, following the language.
    if (_youwon) kit::BindText(_youwon, [] { return Lang::Get().LamaOduluYouWon(); });
    if (_birsaatsonra) kit::BindText(_birsaatsonra, [] { return Lang::Get().Lamabirsaatsonra(); });
}

void RewardUiController::OnEnable() {
    lamacheck = false;
    // Only the bar is emptied here. Points from an unfinished visit stay in lamaclickpoint, so
    // with 30 points the bar climbs back to 30 in 2 s.
    if (_lama) _lama->SetValue(0.0f);
    if (animatedGiftBox) {
        animatedGiftBox->SetActive(true);
        animatedGiftBox->rotation = 0.0f;
        animatedGiftBox->scaleXY = {1.0f, 1.0f};
    }
    if (burst) burst->SetActive(false);
    ShowWon(false);
}

void RewardUiController::ShowWon(bool on) {
    if (_anim) _anim->SetBool("WON", on);
    if (won && won->activeSelf() != on) won->SetActive(on);
}

void RewardUiController::lamaclicker() {
    // A frozen bar takes no more points: the next gift starts from nothing.
    if (lamacheck || isRewarding) return;
    // The 34th tap brings 102 points, which Update clips to 100. Filling the bar still takes at
    // least 6.7 s at 15 points a second.
    lamaclickpoint += kPointsPerTap;
    StartRoutine(Bounce());
}

// The bar and the llama swell a little with each tap and settle 0.1 s later.
ie::Routine RewardUiController::Bounce() {
    if (hearts && hearts->particles()) hearts->particles()->Play();
    // Quick taps run several of these routines at once, and they share lastTapAt_.
    lastTapAt_ = ie::RoutineTimeNow();
    const double end = lastTapAt_ + 0.1;
    while (ie::RoutineTimeNow() < end) {
        for (ie::Node* n : {_lama ? _lama->node : nullptr, llama}) {
            if (!n) continue;
            // Each frame covers half the remaining way to 1.2: 1.0, 1.1, 1.15 and so on.
            n->scale += (1.2f - n->scale) * 0.5f;
        }
        co_await ie::NextFrame();
    }
    for (ie::Node* n : {_lama ? _lama->node : nullptr, llama})
        if (n) n->scale = 1.0f;
    // By the check below, about 0.4 s have passed since this routine's tap. A later tap has moved
    // lastTapAt_ forward, so the older routine leaves the hearts playing.
    co_await ie::Wait(0.3f);
    // The hearts stop once the taps do.
    if (hearts && hearts->particles() && ie::RoutineTimeNow() - lastTapAt_ >= 0.39) hearts->particles()->Stop();
}

void RewardUiController::Update(float dt) {
    if (lamacheck || !_lama) return;
    const float v = _lama->value();
    const float step = kBarSpeed * dt;
    const float target = std::min(lamaclickpoint, kBarMax);
    // Clamping to the target stops the bar from overshooting or jittering. With 98 on the bar, a
    // target of 100 and a step of 1.5, it goes to 99.5 and then to exactly 100.
    _lama->SetValue(v < target ? std::min(target, v + step) : std::max(target, v - step));
    if (_lama->value() >= kBarMax && !isRewarding && DailyRewardController::CanRewardNow()) {
        // The next gift's waiting time starts as the box begins to open, not when the win card
        // closes. If no gift is due, the full bar keeps its points and is checked again next
        // frame.
        DailyRewardController::ResetNextRewardTime();
        StartRoutine(CRPlayRewardAnim(DailyRewardController::GetRandomReward()));
    }
}

float RewardUiController::Cosmetic(float lo, float hi) {
    cosmetic_ = cosmetic_ * 1664525u + 1013904223u; // the box's shake never moves a game roll
    // The top 24 bits fit a float exactly and give a fraction from 0 to just under 1; half-way
    // between -10 and 10 gives 0.
    return lo + (hi - lo) * static_cast<float>(cosmetic_ >> 8) / static_cast<float>(1u << 24);
}

ie::Routine RewardUiController::CRPlayRewardAnim(int value) {
    isRewarding = true;
    ie::Node* box = animatedGiftBox;
    if (box) box->SetActive(true);
    // The box shakes...
    const double start = ie::RoutineTimeNow();
    while (ie::RoutineTimeNow() - start < 0.1) {
        if (box) {
            box->rotation = Cosmetic(-10.0f, 10.0f);
            box->scaleXY = {Cosmetic(1.5f, 2.0f), Cosmetic(1.5f, 2.0f)};
        }
        co_await ie::Wait(0.07f);
    }
    // ...swells...
    const double grow = ie::RoutineTimeNow();
    while (ie::RoutineTimeNow() - grow < 0.15) {
        if (box) {
            // Dividing by 0.2 while the loop lasts 0.15 s keeps t below about 0.75, so the scale
            // approaches 20 without passing it.
            const float t = static_cast<float>((ie::RoutineTimeNow() - grow) / 0.2);
            box->scaleXY.x += (20.0f - box->scaleXY.x) * t;
            box->scaleXY.y += (20.0f - box->scaleXY.y) * t;
        }
        co_await ie::NextFrame();
    }
    // ...and bursts.
    if (box) box->SetActive(false);
    if (burst) burst->SetActive(true);
    if (!SoundManager::EffectsOff()) SoundManager::PlaySingle(SoundManager::Clip(ie::assets::kWin));
    // The level and upgrade are read at the burst, and the same amount goes to the label and the
    // wallet.
    const int64_t money = GiftMoney(value, GameManager::_Level, GameManager::MarketLamaBirim);
    lastPayout = money;
    if (rewardText) rewardText->text = MoneyLabel(money);
    if (extraText)
        extraText->text = "+" + std::to_string(GrantedReputation(kReputation)) + " " + RewardWords(RewardText::Reputation) +
                          "   +" + std::to_string(GrantedCoupons(kPendingCoupons)) + " " + RewardWords(RewardText::Coupons);
    ShowWon(true);
    wallet::EarnMoney(static_cast<double>(money));
    co_await ie::Wait(0.2f);
    infoManager::information(kit::Notice::LlamaGift);
    GrantReward(kReputation, kPendingCoupons);
    co_await ie::Wait(3.0f);
    // The points are cleared while lamacheck stops Update; without that flag the full bar would
    // run back down behind the win card.
    lamaclickpoint = 0.0f;
    isRewarding = false;
    lamacheck = true;
}

void RewardUiController::Close() {
    if (isRewarding) return; // a gift always pays in full
    SoundManager::Click();
    lamacheck = false;
    node()->SetActive(false);
    if (_lama) _lama->SetValue(0.0f);
    BackgroundAktif::Aktif = false;
}
