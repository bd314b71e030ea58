/*
 * Refresh calls Show about ten times a second, and Show turns the distance left on the work bar
 * into btcdegeri. Btcharca charges that stored price, pushes artici past the bar's maximum and
 * starts touchit. After a short wait touchit makes the tap that completes the task.
 */
#include "mining/BtctoFull.h"

#include <cmath>
#include <string>

#include "base/arith.h"
#include "base/stored_keys.h"
#include "base/wallet.h"
#include "core/GameManager.h"
#include "mining/mining_texts.h"

namespace {
// Null while no GameManager stands, so code that got a bar may use GameManager::current without a
// test of its own.
ie::Slider* WorkBar() { return GameManager::current ? GameManager::current->isilerleme : nullptr; }
} // namespace

// With 1060 left the price is 10 for an app, 42 below level 7 and 21 from level 7 on.
int BtctoFull::Price(float remaining, bool app, int level) {
    const float factor = app ? 0.01f : (level < 7 ? 0.04f : 0.02f);
    return SaturateToInt32(std::trunc(static_cast<double>(remaining * factor)));
}

void BtctoFull::Start() {
    if (button) button->onClick = [this] { Btcharca(); };
    Show();
    StartRoutine(Refresh());
}

ie::Routine BtctoFull::Refresh() {
    for (;;) {
        Show();
        co_await ie::Wait(0.1f);
    }
}

void BtctoFull::SetFlags(bool started, bool finished) {
    if (!anim) return;
    anim->SetBool("started", started);
    anim->SetBool("finished", finished);
}

void BtctoFull::Show() {
    ie::Slider* bar = WorkBar();
    // Shown with the task bar only: with no task there is nothing to finish.
    if (button && button->node->activeSelf() != GameManager::isAlindimi) button->node->SetActive(GameManager::isAlindimi);
    // A bar at exactly zero counts as no task yet; the zeroed price also makes Btcharca refuse.
    if (!bar || bar->value() == 0.0f || !GameManager::isAlindimi) {
        btcdegeri = 0;
        if (button) button->interactable = false;
        if (btcyazisi) btcyazisi->text = "1";
        SetFlags(false, false);
        return;
    }
    btcdegeri = Price(bar->maxValue - bar->value(), GameManager::OyunYapiliyor, GameManager::_Level);
    if (btcdegeri != 0) {
        if (btcyazisi) btcyazisi->text = std::to_string(btcdegeri);
        SetFlags(true, false);
        if (button) button->interactable = btcdegeri < GameManager::_Crystal;
    } else {
        // The work left is worth less than one BTC, such as 20 x 0.04 = 0.8. The animator keeps
        // its flags.
        if (btcyazisi) btcyazisi->text = "1";
        if (button) button->interactable = false;
    }
}

void BtctoFull::Btcharca() {
    ie::Slider* bar = WorkBar();
    // Checked here too: a tap of the frame the price changed must not pay a stale one.
    if (!GameManager::isAlindimi || !bar || btcdegeri <= 0 || btcdegeri >= GameManager::_Crystal) return;
    wallet::SpendBtc(btcdegeri);
    // One past the maximum, 501 for a bar of 500, and stored at once because touchit compares the
    // two.
    GameManager::current->artici = WrapAdd(SaturateToInt32(bar->maxValue), 1);
    keys::ArticiSave.Set(GameManager::current->artici);
    if (btcyazisi) btcyazisi->text = MiningWords(MiningText::Done);
    if (button) button->interactable = false;
    SetFlags(false, true);
    StartRoutine(touchit());
}

ie::Routine BtctoFull::touchit() {
    co_await ie::Wait(0.35f);
    GameManager* gm = GameManager::current;
    ie::Slider* bar = WorkBar();
    if (!gm || !bar) co_return;
    // Tap only while the counter still equals its stored copy; otherwise both are set past the
    // maximum again and no tap follows.
    if (gm->artici == keys::ArticiSave.Get()) {
        gm->TouchScreen();
    } else {
        gm->artici = WrapAdd(SaturateToInt32(bar->maxValue), 1);
        keys::ArticiSave.Set(gm->artici);
    }
}
