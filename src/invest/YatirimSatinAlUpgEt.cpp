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

namespace key = city::key;

namespace {
std::string Money(double v) { return "$" + ShortScaleString::parseDouble(v, 3, 1000000); }
void Show(ie::Node* n, bool on) {
    if (n) n->SetActive(on);
}
} // namespace

void YatirimSatinAlUpgEt::Start() {
    satisfiyati = city::BuildPrice(ilkkazandirdigipara);
    sirasi = node()->siblingIndex();
    reqLevel = city::RequiredLevel(sirasi);
    upgradekac = key::Level(sirasi).Get();
    if (key::Built(sirasi).Get() != 0) {
        city::StoredEarning(sirasi, &sonkazandirdigipara);
        if (_cashaktifSlider) _cashaktifSlider->maxValue = GunveSaat::maxSaat;
        alinmis = true;
        milestone = key::Milestone(sirasi).Get();
        SetMilestoneBar();
        ShowBuilt();
        OpenStars();
        PriceFormula();
        TextCek();
    } else {
        sonkazandirdigipara = static_cast<double>(ilkkazandirdigipara);
        milestone = city::kMilestoneStep;
        key::Milestone(sirasi).Set(milestone);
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

void YatirimSatinAlUpgEt::SetMilestoneBar() {
    if (!_milstoneSlider) return;
    _milstoneSlider->maxValue = city::kMilestoneStep;
    _milstoneSlider->SetValue(static_cast<float>(upgradekac - milestone + city::kMilestoneStep));
}

void YatirimSatinAlUpgEt::PriceFormula() {
    upgradeCash = city::UpgradePrice(sonkazandirdigipara, upgradekac, sirasi, satisfiyati);
}

void YatirimSatinAlUpgEt::SatinAl() {
    const bool covered = _locked && _locked->activeSelf(); // strictly in order
    if (alinmis || covered || GameManager::_Para < static_cast<double>(satisfiyati) || GameManager::_Level < reqLevel)
        return;
    const int n = sirasi;
    wallet::SpendMoney(static_cast<double>(satisfiyati));
    upgradekac = 1;
    key::Level(n).Set(upgradekac);
    key::Earning(n).Set(static_cast<double>(ilkkazandirdigipara));
    sonkazandirdigipara = static_cast<double>(ilkkazandirdigipara);
    PriceFormula();
    key::Built(n).Set(1);
    GameManager::AcilanToplamYatirim += 1;
    GrantReward(90, 50);
    keys::AcilanToplaminvest.Set(GameManager::AcilanToplamYatirim);
    SetMilestoneBar();
    ShowBuilt();
    TextCek();
    if (_cashaktifSlider) _cashaktifSlider->maxValue = GunveSaat::maxSaat;
    alinmis = true;
    SiraKontrolu();
}

void YatirimSatinAlUpgEt::UpgradeYap() {
    if (!alinmis || upgradeCash > GameManager::_Para) return; // nothing to upgrade before it is built
    const int n = sirasi;
    wallet::SpendMoney(upgradeCash);
    upgradekac += 1;
    key::Level(n).Set(upgradekac);
    sonkazandirdigipara += city::EarningStep(ilkkazandirdigipara, upgradekac);
    key::Earning(n).Set(sonkazandirdigipara);
    PriceFormula();
    MileStoneSet();
    TextCek();
    GrantReward(10, 10);
    if (_milstoneSlider)
        _milstoneSlider->SetValue(static_cast<float>(upgradekac - milestone + city::kMilestoneStep));
}

void YatirimSatinAlUpgEt::MileStoneSet() {
    if (upgradekac < milestone) return;
    milestone += city::kMilestoneStep;
    sonkazandirdigipara *= 2;
    key::Earning(sirasi).Set(sonkazandirdigipara);
    key::Milestone(sirasi).Set(milestone);
    GrantReward(20, 20);
    TextCek();
    if (_milstoneSlider) _milstoneSlider->maxValue = city::kMilestoneStep;
    OpenStars();
}

void YatirimSatinAlUpgEt::OpenStars() {
    if (!stars) return;
    const int lit = city::StarsAt(upgradekac);
    for (size_t i = 0; i < stars->childCount() && i < 4; ++i)
        if (ie::Node* star = stars->child(i)->child(0)) star->SetActive(static_cast<int>(i) < lit);
}

void YatirimSatinAlUpgEt::TextCek() {
    double K = 0;
    city::StoredEarning(sirasi, &K);
    CashOfisText = city::DailyPay(K, RewardBonuses::invests30x, CouponShopUi::investEarningCouponYuzde);
    if (_second) _second->text = city::OneDayText();
    if (_upgradefiyati) _upgradefiyati->text = Money(upgradeCash);
    if (_anlikkazanc) _anlikkazanc->text = Money(CashOfisText);
    if (_upgradesayisi) _upgradesayisi->text = std::to_string(upgradekac);
}

void YatirimSatinAlUpgEt::SiraKontrolu() {
    if (sirasi == city::kRowCount) return;
    if (alinmis && node()->parent())
        if (ie::Node* next = node()->parent()->child(static_cast<size_t>(sirasi + 1)))
            if (auto* row = next->GetBehaviour<YatirimSatinAlUpgEt>()) Show(row->_locked, false);
    if (sirasi == 1) Show(_locked, false);
}

void YatirimSatinAlUpgEt::EventButtons() {
    if (!_upgradebutton) return;
    _upgradebutton->onPointerDown = [this] { hold.held = true; };
    _upgradebutton->onPointerUp = [this] { hold.held = false; };
}

void YatirimSatinAlUpgEt::Update(float dt) {
    if (_cashaktifSlider) _cashaktifSlider->SetValue(GunveSaat::saat);
    if (YatirimKazancTek* payer = alinmis ? city::PayerOf(sirasi) : nullptr) {
        if (seenPayouts_ >= 0 && payer->payouts != seenPayouts_ && _payFloat) {
            if (auto* l = _payFloat->As<ie::Label>()) l->text = "+" + Money(payer->lastPaid);
            floatTime_ = 0;
            _payFloat->SetActive(true);
        }
        seenPayouts_ = payer->payouts;
    }
    if (floatTime_ >= 0 && _payFloat) {
        floatTime_ += dt;
        _payFloat->pos.y = floatBaseY - 40 * floatTime_;
        if (floatTime_ > 1.0f) {
            floatTime_ = -1;
            _payFloat->SetActive(false);
            _payFloat->pos.y = floatBaseY;
        }
    }
    if (!alinmis) {
        if (_satinalbutton)
            _satinalbutton->interactable = !(_locked && _locked->activeSelf()) &&
                                           GameManager::_Para >= static_cast<double>(satisfiyati) &&
                                           GameManager::_Level >= reqLevel;
        return;
    }
    if (GunveSaat::saat == 0.0f) TextCek();
    const bool affordable = upgradeCash <= GameManager::_Para;
    if (_upgradebutton) _upgradebutton->interactable = affordable;
    if (!affordable) return;
    if (hold.Step(dt)) UpgradeYap();
}
