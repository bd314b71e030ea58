/*
 * Shows the state of the gift on its button and answers the press. Refresh polls
 * DailyRewardController and brings the label and the due marker into line with it. A press asks
 * the controller again instead of relying on the marker, then opens the panel or shows a hint that
 * a routine hides later. No method here sets a new due time itself.
 */
#include "rewards/GiftBox.h"

#include "core/GunveSaat.h"
#include "kit/SoundManager.h"
#include "platform/asset_names.h"
#include "platform/engine.h"
#include "platform/widgets.h"
#include "rewards/DailyRewardController.h"
#include "rewards/RewardUiController.h"
#include "ui/BottomButtons.h"

void GiftBox::Start() { Refresh(); }

// The countdown follows the game's day starts and, so it never stands still for a whole
// game day, once a second as well.
void GiftBox::Update(float dt) {
    sinceRefresh_ += dt;
    if (GunveSaat::saat == 0.0f || sinceRefresh_ >= 1.0f) Refresh();
}

void GiftBox::Refresh() {
    // Cleared before the early return, so a disabled or hidden button also waits a full second
    // between timed attempts.
    sinceRefresh_ = 0.0f;
    if (DailyRewardController::disable || (dailyRewardBtn && !dailyRewardBtn->activeInHierarchy())) return;
    const int64_t left = DailyRewardController::TimeUntilReward();
    const std::string text = DailyRewardController::CountdownText(left);
    if (dailyRewardBtnText && dailyRewardBtnText->text != text) dailyRewardBtnText->text = text;
    const bool due = left <= 0;
    if (_ready && _ready->activeSelf() != due) _ready->SetActive(due);
}

void GiftBox::GrabDailyReward() {
    if (DailyRewardController::CanRewardNow()) {
        // Hides the marker without waiting for the next Refresh, which shows it again if the gift
        // is still due by then.
        if (_ready) _ready->SetActive(false);
        if (BottomButtons* bar = BottomButtons::Find()) bar->LamaGiftOpen(); // dims, closes the other panels
        else if (rewardUI) rewardUI->SetActive(true);
        SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kGift));
        return;
    }
    SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kWait));
    if (rewardtimer) {
        rewardtimer->SetAsLastSibling(); // over the office's round buttons
        rewardtimer->SetActive(true);
        // Without this, a second press 1.5 seconds after the first would see its hint hidden after
        // half a second by the earlier routine.
        StopAllRoutines();
        StartRoutine(HideHintLater());
    }
}

ie::Routine GiftBox::HideHintLater() {
    co_await ie::Wait(kHintSeconds);
    kapattimer();
}

void GiftBox::kapattimer() {
    if (rewardtimer) rewardtimer->SetActive(false);
}

void GiftBox::HideRewardUI() {
    if (!rewardUI) return;
    // Closing is left to the controller; a panel node without one stays as it is.
    if (auto* panel = rewardUI->GetBehaviour<RewardUiController>()) panel->Close();
}
