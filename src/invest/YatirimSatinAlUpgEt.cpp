/*
 * Runs one city investment row on top of kit::LevelCard, which gets the row's keys and milestones
 * from kRules and its prices and conditions from the overrides here. Start derives the price and
 * the required level, then draws the row as built or unbuilt. Update follows the day clock and
 * watches the kept payer of the same row to show its payments.
 */
#include "invest/YatirimSatinAlUpgEt.h"

#include "base/CouponShopUi.h"
#include "base/RewardBonuses.h"
#include "base/stored_keys.h"
#include "base/wallet.h"
#include "core/ExtensionMethod.h"
#include "core/GameManager.h"
#include "core/GunveSaat.h"
#include "core/ShortScaleString.h"
#include "invest/YatirimKazancTek.h"
#include "invest/city_rules.h"
#include "invest/city_texts.h"

namespace {
using ie::Show;

// The values are matched by position, so their order must follow the fields of kit::LevelRules.
const kit::LevelRules kRules{city::kMilestoneStep,
                             {90, 50},
                             {10, 10},
                             {20, 20},
                             keys::investSatinAlindimiNum,
                             keys::investUpgradeKacNum,
                             keys::investKazanclariNum,
                             keys::investMileStone,
                             &GameManager::AcilanToplamYatirim,
                             &keys::AcilanToplaminvest,
                             city::StarsAt};
} // namespace

YatirimSatinAlUpgEt::YatirimSatinAlUpgEt() : LevelCard(kRules) {}

void YatirimSatinAlUpgEt::Start() {
    // The configuration must be set before Start: both build and upgrade prices rest on it. The
    // row number is the sibling index, so row 1 requires level 1 * 3 + 5 = 8.
    satisfiyati = city::BuildPrice(ilkkazandirdigipara);
    sirasi = node()->siblingIndex();
    reqLevel = city::RequiredLevel(sirasi);
    if (LoadStored()) {
        if (_cashaktifSlider) _cashaktifSlider->maxValue = GunveSaat::maxSaat;
        SetMilestoneBar();
        ShowBuilt();
        OpenStars();
        // The upgrade price is worked out first because TextCek prints it.
        PriceFormula();
        TextCek();
    } else {
        Show(_upgradearea, false);
        Show(_satinalarea, true);
        if (_satinalmafiyati)
            _satinalmafiyati->text = GameManager::_Level < reqLevel ? city::LevelRequiredText(reqLevel)
                                                                    : ExtensionMethod::shortPriceText(satisfiyati);
        if (_isim1) _isim1->text = city::BuildText(BuildaWhat);
        OpenStars();
    }
    SiraKontrolu();
    EventButtons();
}

void YatirimSatinAlUpgEt::ShowBuilt() {
    Show(_upgradearea, true);
    Show(_satinalarea, false);
    if (_isim2) _isim2->text = BuildaWhat;
}

void YatirimSatinAlUpgEt::PriceFormula() {
    upgradeCash = city::UpgradePrice(sonkazandirdigipara, upgradekac, sirasi, satisfiyati);
}

double YatirimSatinAlUpgEt::EarningStep() const { return city::EarningStep(ilkkazandirdigipara, upgradekac); }

bool YatirimSatinAlUpgEt::BuyOpen() const {
    // Two gates: the cover, lifted once the row before is built, and the player's level.
    return !(_locked && _locked->activeSelf()) && GameManager::_Level >= reqLevel; // strictly in order
}

void YatirimSatinAlUpgEt::Bought() {
    ShowBuilt();
    if (_cashaktifSlider) _cashaktifSlider->maxValue = GunveSaat::maxSaat;
    SiraKontrolu();
}

void YatirimSatinAlUpgEt::TextCek() {
    double K = 0;
    city::StoredEarning(sirasi, &K);
    CashOfisText = city::DailyPay(K, RewardBonuses::invests30x, CouponShopUi::investEarningCouponYuzde);
    if (_second) _second->text = city::OneDayText();
    if (_upgradefiyati) _upgradefiyati->text = MoneyText(upgradeCash);
    if (_anlikkazanc) _anlikkazanc->text = MoneyText(CashOfisText);
    if (_upgradesayisi) _upgradesayisi->text = std::to_string(upgradekac);
}

void YatirimSatinAlUpgEt::SiraKontrolu() {
    // The last row has no next row to open.
    if (sirasi == city::kRowCount) return;
    if (alinmis && node()->parent())
        if (ie::Node* next = node()->parent()->child(static_cast<size_t>(sirasi + 1)))
            if (auto* row = next->GetBehaviour<YatirimSatinAlUpgEt>()) Show(row->_locked, false);
    // No earlier row can lift the cover of row 1.
    if (sirasi == 1) Show(_locked, false);
}

void YatirimSatinAlUpgEt::Update(float dt) {
    if (_cashaktifSlider) _cashaktifSlider->SetValue(GunveSaat::saat);
    if (YatirimKazancTek* payer = alinmis ? city::PayerOf(sirasi) : nullptr) {
        // The first look only records the count, since seenPayouts_ starts at -1. A payer found at
        // 5 payouts shows nothing; when it reaches 6 the amount floats up.
        if (seenPayouts_ >= 0 && payer->payouts != seenPayouts_) ShowPayFloat("+" + MoneyText(payer->lastPaid));
        seenPayouts_ = payer->payouts;
    }
    StepPayFloat(dt, 1.0f);
    // An unbuilt row needs only its build button kept current; the labels and upgrade button below
    // belong to a built one.
    if (!alinmis) {
        if (_satinalbutton)
            _satinalbutton->interactable = BuyOpen() && wallet::CanAffordMoney(static_cast<double>(satisfiyati));
        return;
    }
    if (GunveSaat::saat == 0.0f) TextCek();
    StepUpgradeButton(dt);
}
