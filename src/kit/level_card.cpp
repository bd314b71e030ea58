/*
 * Takes a card from unbought through its purchase and paid upgrades, storing each new level,
 * earning and milestone as it changes. LoadStored restores those three at start but not
 * upgradeCash, so PriceFormula has to run before upgrades are taken or the price is still 0.
 * SatinAl and UpgradeYap change the state from then on, and the Step methods are driven by elapsed
 * time.
 */
#include "kit/level_card.h"

#include "base/game_state.h"
#include "base/wallet.h"

namespace kit {

namespace {
void Give(const Grant& g) { GrantReward(g.reputation, g.coupons); }
} // namespace

void LevelCard::SatinAl() {
    // Payment is the last test, so a card already bought or not yet open is not charged.
    if (alinmis || !BuyOpen() || !wallet::SpendMoney(static_cast<double>(satisfiyati))) return;
    const int n = sirasi;
    upgradekac = 1;
    rules_.levelKey(n).Set(upgradekac);
    sonkazandirdigipara = FirstEarning();
    rules_.earningKey(n).Set(sonkazandirdigipara);
    PriceFormula();
    rules_.ownedKey(n).Set(1);
    *rules_.ownedCount += 1;
    Give(rules_.bought);
    rules_.ownedCountKey->Set(*rules_.ownedCount);
    alinmis = true;
    Bought();
    SetMilestoneBar();
    TextCek();
}

void LevelCard::UpgradeYap() {
    if (!alinmis || !wallet::SpendMoney(upgradeCash)) return;
    const int n = sirasi;
    // Raised before EarningStep and PriceFormula run, since those hooks may read the new level.
    upgradekac += 1;
    rules_.levelKey(n).Set(upgradekac);
    sonkazandirdigipara += EarningStep();
    rules_.earningKey(n).Set(sonkazandirdigipara);
    PriceFormula(); // from the earning before a milestone doubles it
    MileStoneSet();
    TextCek();
    Give(rules_.upgraded);
    // Comes after MileStoneSet, so a level that reaches a milestone shows an empty bar, not a full
    // one.
    SetMilestoneBar();
}

void LevelCard::MileStoneSet() {
    // One call passes one milestone at most: with a step of 50, level 50 moves the milestone from
    // 50 to 100 and doubles the earning once.
    if (upgradekac < milestone) return;
    milestone += rules_.milestoneStep;
    sonkazandirdigipara *= 2;
    rules_.earningKey(sirasi).Set(sonkazandirdigipara);
    rules_.milestoneKey(sirasi).Set(milestone);
    Give(rules_.milestoneReached);
    ReachedMilestone();
    TextCek();
    OpenStars();
}

bool LevelCard::LoadStored() {
    const int n = sirasi;
    upgradekac = rules_.levelKey(n).Get();
    if (rules_.ownedKey(n).Get() == 0) {
        sonkazandirdigipara = FirstEarning();
        milestone = rules_.milestoneStep;
        rules_.milestoneKey(n).Set(milestone);
        return false;
    }
    ReadStoredMoney(rules_.earningKey(n).Text(), &sonkazandirdigipara);
    alinmis = true;
    // With a step of 50, a lost key at level 120 gives (120 / 50 + 1) * 50 = 150. The repaired
    // value stays in memory until MileStoneSet stores the following one.
    milestone = rules_.milestoneKey(n).Get();
    // A lost key reads 0 and would double the earning on each upgrade until it caught up with
    // the level: the next milestone after the level instead.
    if (milestone < rules_.milestoneStep) milestone = (upgradekac / rules_.milestoneStep + 1) * rules_.milestoneStep;
    return true;
}

void LevelCard::OpenStars() {
    if (!stars) return;
    const int lit = rules_.starsAt(upgradekac);
    // Only child 0 of a slot is switched, so its dim background stays visible.
    for (size_t i = 0; i < stars->childCount() && i < 4; ++i)
        if (ie::Node* star = stars->child(i)->child(0)) star->SetActive(static_cast<int>(i) < lit);
}

void LevelCard::EventButtons() {
    if (!_upgradebutton) return;
    // The press only sets a flag; StepUpgradeButton does the repeating.
    _upgradebutton->onPointerDown = [this] { hold.held = true; };
    _upgradebutton->onPointerUp = [this] { hold.held = false; };
}

void LevelCard::SetMilestoneBar() {
    if (!_milstoneSlider) return;
    _milstoneSlider->maxValue = static_cast<float>(rules_.milestoneStep);
    // With a step of 50 and the next milestone at 100, level 73 gives 73 - 100 + 50 = 23.
    _milstoneSlider->SetValue(static_cast<float>(upgradekac - milestone + rules_.milestoneStep));
}

void LevelCard::ShowPayFloat(const std::string& text) {
    if (!_payFloat) return;
    if (auto* l = _payFloat->As<ie::Label>()) l->text = text;
    // Zero also marks the float as running, and restarts one that is still rising.
    floatTime_ = 0;
    _payFloat->SetActive(true);
}

void LevelCard::StepPayFloat(float dt, float seconds) {
    if (floatTime_ < 0 || !_payFloat) return;
    floatTime_ += dt;
    _payFloat->pos.y = floatBaseY - 40 * floatTime_;
    if (floatTime_ > seconds) {
        floatTime_ = -1;
        _payFloat->SetActive(false);
        _payFloat->pos.y = floatBaseY;
    }
}

void LevelCard::StepUpgradeButton(float dt) {
    const bool affordable = wallet::CanAffordMoney(upgradeCash);
    if (_upgradebutton) _upgradebutton->interactable = affordable;
    // While the price is out of reach, hold.Step is not called, so the hold makes no progress.
    if (affordable && hold.Step(dt)) UpgradeYap();
}

} // namespace kit
