#include "freelancers/FreelancerSatinAl.h"

#include "base/CouponShopUi.h"
#include "base/RewardBonuses.h"
#include "base/stored_keys.h"
#include "base/wallet.h"
#include "core/GameManager.h"
#include "core/GunveSaat.h"
#include "core/ShortScaleString.h"
#include "freelancers/Freelancers3luSets.h"
#include "freelancers/freelancer_keys.h"
#include "freelancers/freelancer_rules.h"
#include "freelancers/freelancer_texts.h"
#include "freelancers/investKazancTek.h"

namespace key = freelancers::key;

namespace {

std::string Money(double v) { return "$" + ShortScaleString::parseDouble(v, 3, 1000000); }

void Show(ie::Node* n, bool on) {
    if (n) n->SetActive(on);
}

void Play(ie::Node* n, const char* clip) {
    if (!n) return;
    ie::Animator* a = n->animator() ? n->animator() : n->AddAnimator();
    a->state = clip;
    a->time = 0;
}

} // namespace

void FreelancerSatinAl::Start() {
    const int n = sirasi;
    if (_isim) _isim->text = BuildaWhat;
    upgradekac = key::Level(n).Get();
    if (key::Hired(n).Get() != 0) {
        freelancers::StoredEarning(n, &sonkazandirdigipara);
        alinmis = true;
        milestone = key::Milestone(n).Get();
        NowKazanTimer = key::Cycle(n).Get();
        if (_cashaktifSlider) _cashaktifSlider->maxValue = NowKazanTimer;
        if (_milstoneSlider) {
            _milstoneSlider->maxValue = freelancers::kMilestoneStep;
            _milstoneSlider->SetValue(static_cast<float>(upgradekac - milestone + freelancers::kMilestoneStep));
        }
        ShowUpgradeArea();
        Show(_satinalarea, false);
        Show(_locked, false);
        OpenStars();
        PriceFormula();
        StartRoutine(KazancSaniyeCekimi());
        TextCek();
        Sonrakiniac();
        kayitliserikac = key::Look(n).Get();
    } else {
        sonkazandirdigipara = ilkkazandirdigipara;
        milestone = freelancers::kMilestoneStep;
        key::Milestone(n).Set(milestone);
        NowKazanTimer = SetKazancTimer;
        Show(_upgradearea, false);
        Show(_satinalarea, true);
        if (_satinalmafiyati) _satinalmafiyati->text = freelancers::HirePriceText(satisfiyati);
        OpenStars();
    }
    FreelancerAyarla();
    SiraKontroluStart();
    EventButtons();
}

void FreelancerSatinAl::ShowUpgradeArea() { Show(_upgradearea, true); }

void FreelancerSatinAl::PriceFormula() {
    upgradeCash = freelancers::UpgradePrice(sonkazandirdigipara, upgradekac, sirasi, upgradefiyati);
}

void FreelancerSatinAl::SatinAl() {
    // Strictly in order: a slot behind its own cover or its group's lock is not for hire yet.
    const bool covered = (_locked && _locked->activeSelf()) || (groupLock && groupLock->activeInHierarchy());
    if (alinmis || covered || GameManager::_Para < static_cast<double>(satisfiyati)) return;
    const int n = sirasi;
    wallet::SpendMoney(static_cast<double>(satisfiyati));
    upgradekac = 1;
    key::Level(n).Set(upgradekac);
    key::Earning(n).Set(ilkkazandirdigipara);
    sonkazandirdigipara = ilkkazandirdigipara;
    PriceFormula();
    key::Hired(n).Set(1);
    key::Cycle(n).Set(SetKazancTimer);
    NowKazanTimer = SetKazancTimer;
    GameManager::AcilanToplamOfis += 1;
    GrantReward(80, 80);
    key::kHiredCount.Set(GameManager::AcilanToplamOfis);

    Play(node(), "AnahtarAc");
    StartRoutine(AnahtarVerNow());
    ShowUpgradeArea();
    alinmis = true;
    TextCek();
    if (_milstoneSlider) {
        _milstoneSlider->maxValue = freelancers::kMilestoneStep;
        _milstoneSlider->SetValue(static_cast<float>(upgradekac - milestone + freelancers::kMilestoneStep));
    }
    if (_cashaktifSlider) _cashaktifSlider->maxValue = NowKazanTimer;
    StartRoutine(KazancSaniyeCekimi());
    Sonrakiniac();
    SiraKontrolu();
    if (sonrakiniac) {
        Freelancers3luSets::AcilanToplamKilit += 1;
        key::kGroupsShown.Set(Freelancers3luSets::AcilanToplamKilit);
    }
}

void FreelancerSatinAl::UpgradeYap() {
    if (!alinmis || upgradeCash > GameManager::_Para) return; // an unhired slot has no price yet
    const int n = sirasi;
    wallet::SpendMoney(upgradeCash);
    upgradekac += 1;
    key::Level(n).Set(upgradekac);
    sonkazandirdigipara += freelancers::EarningStep(ilkkazandirdigipara, upgradekac);
    key::Earning(n).Set(sonkazandirdigipara);
    PriceFormula();
    MileStoneSet();
    TextCek();
    GrantReward(10, 10);
    if (_milstoneSlider)
        _milstoneSlider->SetValue(static_cast<float>(upgradekac - milestone + freelancers::kMilestoneStep));
}

void FreelancerSatinAl::MileStoneSet() {
    if (upgradekac < milestone) return;
    const int n = sirasi;
    NowKazanTimer = freelancers::ShortenedCycle(key::Cycle(n).Get());
    key::Cycle(n).Set(NowKazanTimer);
    milestone += freelancers::kMilestoneStep;
    sonkazandirdigipara *= 2;
    key::Earning(n).Set(sonkazandirdigipara);
    key::Milestone(n).Set(milestone);
    GrantReward(500, 200);
    TextCek();
    if (_cashaktifSlider) _cashaktifSlider->maxValue = NowKazanTimer;
    kayitliserikac += 1;
    key::Look(n).Set(kayitliserikac);
    if (_milstoneSlider) _milstoneSlider->maxValue = freelancers::kMilestoneStep;
    OpenStars();
    FreelancerAyarla();
}

void FreelancerSatinAl::TextCek() {
    double K = 0;
    freelancers::StoredEarning(sirasi, &K);
    CashOfisText = freelancers::PaidEarning(K, RewardBonuses::Freelancer40x, CouponShopUi::FreelncrEarningCouponYuzde);
    if (_anlikkazanc) _anlikkazanc->text = Money(CashOfisText);
    if (_second) _second->text = std::to_string(static_cast<int>(NowKazanTimer)) + freelancers::SecondsUnit();
    if (_upgradefiyati) _upgradefiyati->text = Money(upgradeCash);
    if (_upgradesayisi) _upgradesayisi->text = std::to_string(upgradekac);
}

void FreelancerSatinAl::OpenStars() {
    if (!stars) return;
    const int lit = freelancers::StarsAt(upgradekac);
    for (size_t i = 0; i < stars->childCount() && i < 4; ++i)
        if (ie::Node* star = stars->child(i)->child(0)) star->SetActive(static_cast<int>(i) < lit);
}

void FreelancerSatinAl::FreelancerAyarla() {
    const int look = freelancers::LookAt(kayitliserikac);
    for (size_t i = 0; i < sinif.size(); ++i) Show(sinif[i], static_cast<int>(i) == look);
}

void FreelancerSatinAl::Sonrakiniac() {
    if (sonrakiniac) Show(Sonraacilacakalan, true);
}

void FreelancerSatinAl::SiraKontrolu() {
    if (sirasi == freelancers::kSlotCount || !_sonraki) return;
    Play(_sonraki->node(), "KilitAc");
    StartRoutine(KilitAcNow());
}

void FreelancerSatinAl::SiraKontroluStart() {
    if (sirasi == freelancers::kSlotCount) return;
    if (alinmis && _sonraki) Show(_sonraki->_locked, false);
    if (sirasi == 1) Show(_locked, false);
}

void FreelancerSatinAl::EventButtons() {
    if (!_upgradebutton) return;
    _upgradebutton->onPointerDown = [this] { hold.held = true; };
    _upgradebutton->onPointerUp = [this] { hold.held = false; };
}

ie::Routine FreelancerSatinAl::KilitAcNow() {
    co_await ie::Wait(1.0f);
    if (_sonraki) Show(_sonraki->_locked, false);
}

ie::Routine FreelancerSatinAl::AnahtarVerNow() {
    co_await ie::Wait(1.0f);
    Show(_satinalarea, false);
}

ie::Routine FreelancerSatinAl::KazancSaniyeCekimi() {
    co_await ie::Wait(static_cast<float>(sirasi) * 0.1f + 0.1f);
    // Just hired, the ticker may still be on its way: look again until it is there.
    while (!freelancers::TickerOf(sirasi)) co_await ie::Wait(0.1f);
    _kazancsaniye = freelancers::TickerOf(sirasi);
    seenPayouts_ = _kazancsaniye->payouts;
    baslangicatla = true;
}

void FreelancerSatinAl::ShowPayout() {
    if (!_payFloat || !_kazancsaniye) return;
    if (auto* l = _payFloat->As<ie::Label>()) l->text = "+" + Money(_kazancsaniye->lastPaid);
    floatTime_ = 0;
    _payFloat->SetActive(true);
}

void FreelancerSatinAl::Update(float dt) {
    if (alinmis && baslangicatla) {
        // The kept container goes with the jail or a travel: find the ticker again each frame.
        _kazancsaniye = freelancers::TickerOf(sirasi);
        if (_kazancsaniye) {
            if (_cashaktifSlider) _cashaktifSlider->SetValue(_kazancsaniye->timer);
            if (_kazancsaniye->payouts != seenPayouts_) {
                seenPayouts_ = _kazancsaniye->payouts;
                ShowPayout();
            }
        }
    }
    if (floatTime_ >= 0 && _payFloat) {
        floatTime_ += dt;
        _payFloat->pos.y = floatBaseY - 40 * floatTime_;
        if (floatTime_ > 0.8f) {
            floatTime_ = -1;
            _payFloat->SetActive(false);
            _payFloat->pos.y = floatBaseY;
        }
    }
    if (_satinalbutton) {
        const bool covered = (_locked && _locked->activeSelf()) || (groupLock && groupLock->activeInHierarchy());
        _satinalbutton->interactable = !alinmis && !covered && GameManager::_Para >= static_cast<double>(satisfiyati);
    }
    if (!alinmis) return;
    if (GunveSaat::saat == 0.0f) TextCek();
    const bool affordable = upgradeCash <= GameManager::_Para;
    if (_upgradebutton) _upgradebutton->interactable = affordable;
    if (!affordable) return;
    if (hold.Step(dt)) UpgradeYap();
}
