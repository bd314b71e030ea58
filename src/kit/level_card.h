// A card bought once and then raised level by level, with a milestone every few levels that
// doubles its earning: a freelancer slot, a city investment row. The card pays through the
// wallet, stores, grants and shows the level, the milestone bar, the stars and the "+$" of a
// payout; each kind states its numbers and keys in a LevelRules table and its own sums,
// texts and extras in the hooks.
//
//   const kit::LevelRules kRules{50, {80, 80}, {10, 10}, {500, 200}, keys::OfisSatinAlindimiNum, ...};
//   class Slot : public kit::LevelCard { public: Slot() : LevelCard(kRules) {} ... };
#pragma once

#include <cstdint>
#include <string>

#include "base/stored_keys.h"
#include "kit/hold_repeat.h"
#include "platform/behaviour.h"
#include "platform/widgets.h"

namespace kit {

// A grant of the wallet's grant rule: reputation base and coupon base.
struct Grant {
    int reputation = 0;
    int coupons = 0;
};

struct LevelRules {
    int milestoneStep;                ///< levels between milestones
    Grant bought, upgraded, milestoneReached;
    keys::Family<keys::IntKind> ownedKey;     ///< 1 once card n is bought
    keys::Family<keys::IntKind> levelKey;
    keys::Family<keys::MoneyKind> earningKey;
    keys::Family<keys::IntKind> milestoneKey; ///< the level of the next milestone
    int* ownedCount;                  ///< cards of this kind bought in all, and its key
    const keys::IntKey* ownedCountKey;
    int (*starsAt)(int level);        ///< stars lit at a level, at most four
};

class LevelCard : public ie::Behaviour {
public:
    void SatinAl();    ///< the buy button: nothing happens unless open and affordable
    void UpgradeYap(); ///< one upgrade: nothing happens unless bought and affordable
    void MileStoneSet();
    void OpenStars();
    void EventButtons(); ///< the upgrade button's hold-to-repeat
    virtual void TextCek() = 0; ///< the labels

    int sirasi = 0;          ///< the card's number n
    int64_t satisfiyati = 0; ///< the buy price

    // Run-time state.
    int upgradekac = 0;             ///< level L
    double sonkazandirdigipara = 0; ///< earning K
    int milestone = 0;
    double upgradeCash = 0; ///< the next upgrade's price
    double CashOfisText = 0;
    bool alinmis = false;
    HoldRepeat hold; ///< btnbasildi, btntimer, btntimerCheck of the upgrade button

    // Screen elements.
    ie::Node* _satinalarea = nullptr;
    ie::Node* _upgradearea = nullptr;
    ie::Node* _locked = nullptr;
    ie::Label* _satinalmafiyati = nullptr; ///< buy price
    ie::Label* _upgradefiyati = nullptr;   ///< upgrade price
    ie::Label* _anlikkazanc = nullptr;     ///< earning
    ie::Label* _second = nullptr;          ///< the pay's period
    ie::Label* _upgradesayisi = nullptr;   ///< level
    ie::Slider* _cashaktifSlider = nullptr; ///< the pay's period running
    ie::Slider* _milstoneSlider = nullptr;
    ie::Node* stars = nullptr;
    ie::Button* _satinalbutton = nullptr;
    ie::Button* _upgradebutton = nullptr;
    ie::Node* _payFloat = nullptr; ///< the "+$" that rises from the card after a payout
    float floatBaseY = 0;

protected:
    explicit LevelCard(const LevelRules& rules) : milestone(rules.milestoneStep), rules_(rules) {}

    virtual bool BuyOpen() const { return true; } ///< besides the price: its turn, its level...
    virtual double FirstEarning() const = 0;      ///< E0, the earning at level 1
    virtual double EarningStep() const = 0;       ///< what reaching upgradekac adds to K
    virtual void PriceFormula() = 0;              ///< sets upgradeCash
    virtual void Bought() {}                      ///< after a purchase is paid and stored
    virtual void ReachedMilestone() {}            ///< after a milestone is stored, before the labels

    // At start: the level, and when bought the earning and the next milestone as stored (a
    // lost milestone key: the next after the level); when not, the first earning and the first
    // milestone, stored. True when bought.
    bool LoadStored();
    void SetMilestoneBar(); ///< maximum one step, value the levels since the last milestone
    void ShowPayFloat(const std::string& text);
    void StepPayFloat(float dt, float seconds); ///< rises 40 per second, gone after `seconds`
    void StepUpgradeButton(float dt);           ///< interactable while affordable; holding repeats

private:
    const LevelRules& rules_;
    float floatTime_ = -1; ///< seconds the "+$" has risen; below 0 when hidden
};

} // namespace kit
