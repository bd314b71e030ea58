/*
 * Moves the bar smoothly after the seconds that MiningManager counts, instead of jumping to them.
 * Each frame Rate picks a speed and Update takes one step towards the count. MiningLanguage only
 * binds labels.
 */
#include "mining/MiningBar.h"

#include <algorithm>
#include <string>

#include "base/Lang.h"
#include "core/GameManager.h"
#include "core/GunveSaat.h"
#include "kit/text_binder.h"
#include "mining/MiningManager.h"

// The tests rely on their order. With a maximum of 99, value 20 gives 4, 33 gives 1, 50 gives 2
// and 80 gives 8. A count just reset gives 4400, so the bar drops back within a few frames.
float MiningBar::Rate(float counted, float value, float maximum) {
    if (counted <= 1.0f) return 4400.0f;
    if (maximum < 1.3f * value) return 8.0f;
    if (maximum < 2.9f * value) return 2.0f;
    if (maximum < 3.1f * value) return 1.0f;
    return 4.0f;
}

void MiningBar::Start() {
    if (bar) bar->SetValue(MiningManager::Miningartici);
}

void MiningBar::Update(float dt) {
    if (_Bitcoin) {
        std::string text = std::to_string(GameManager::_Crystal);
        if (_Bitcoin->text != text) _Bitcoin->text = std::move(text);
    }
    if (!bar) return;
    bar->maxValue = MiningManager::toplamazamani;
    const MiningManager* m = MiningManager::instance;
    if (MiningManager::aktifmakine <= 0 || !m) return;
    const float target = MiningManager::Miningartici;
    const float v = bar->value();
    const float rate = m->topladimi ? 25.0f : Rate(target, v, bar->maxValue);
    const float step = rate * dt;
    // Clamped to the target: a step of 0.16 from 10 towards 10.1 ends at 10.1.
    bar->SetValue(v < target ? std::min(target, v + step) : std::max(target, v - step));
}

void MiningLanguage::Start() {
    auto bind = [](ie::Label* l, LangId id) {
        // Unset labels are skipped, so an instance may carry just some of them.
        if (l) kit::BindText(l, [id] { return Lang::Get()[id]; });
    };
    bind(_1machine, LangId::btc1Machine);
    bind(activebtc, LangId::ActiveBitcoin);
    bind(dailyrev, LangId::DailyRevenueText);
    bind(activemac, LangId::ActiveMachineText);
    bind(upgradetext, LangId::UpgradeText);
}
