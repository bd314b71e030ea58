/*
 * Runs one freelancer's card: hiring, upgrades, the cycle length and the pay shown. Start restores
 * a hired card from the stored keys or sets up the buy area; Bought and ReachedMilestone then
 * change the cycle and store it. The pay itself is counted by the slot's ticker, which
 * KazancSaniyeCekimi waits for and Update only mirrors in the slider and the pay float. Cards are
 * chained through _sonraki, each hire unlocking the next.
 */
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


using ie::Show;

void Play(ie::Node* n, const char* clip) {
    if (!n) return;
    ie::Animator* a = n->animator() ? n->animator() : n->AddAnimator();
    a->state = clip;
    a->time = 0;
}

const kit::LevelRules kRules{freelancers::kMilestoneStep,
                             {80, 80},
                             {10, 10},
                             {500, 200},
                             keys::OfisSatinAlindimiNum,
                             keys::OfisUpgradeKacNum,
                             keys::OfisKazanclariNum,
                             keys::OfisMileStone,
                             &GameManager::AcilanToplamOfis,
                             &key::kHiredCount,
                             freelancers::StarsAt};

} // namespace

FreelancerSatinAl::FreelancerSatinAl() : LevelCard(kRules) {}

void FreelancerSatinAl::Start() {
    const int n = sirasi;
    if (_isim) _isim->text = BuildaWhat;
    if (LoadStored()) {
        NowKazanTimer = key::Cycle(n).Get();
        if (_cashaktifSlider) _cashaktifSlider->maxValue = NowKazanTimer;
        SetMilestoneBar();
        Show(_upgradearea, true);
        Show(_satinalarea, false);
        Show(_locked, false);
        OpenStars();
        // The price comes before TextCek, which prints upgradeCash.
        PriceFormula();
        StartRoutine(KazancSaniyeCekimi());
        TextCek();
        Sonrakiniac();
        kayitliserikac = key::Look(n).Get();
    } else {
        NowKazanTimer = SetKazancTimer;
        Show(_upgradearea, false);
        Show(_satinalarea, true);
        if (_satinalmafiyati) _satinalmafiyati->text = freelancers::HirePriceText(satisfiyati);
        OpenStars();
    }
    // Runs after the stored look is read; a card not hired shows the look of its initial
    // kayitliserikac.
    FreelancerAyarla();
    SiraKontroluStart();
    EventButtons();
}

void FreelancerSatinAl::PriceFormula() {
    upgradeCash = freelancers::UpgradePrice(sonkazandirdigipara, upgradekac, sirasi, upgradefiyati);
}

double FreelancerSatinAl::EarningStep() const { return freelancers::EarningStep(ilkkazandirdigipara, upgradekac); }

bool FreelancerSatinAl::Covered() const {
    // The card's own lock is tested by its own flag, the group's by the whole hierarchy, so a
    // group lock under a hidden parent does not cover the card.
    return (_locked && _locked->activeSelf()) || (groupLock && groupLock->activeInHierarchy());
}

bool FreelancerSatinAl::BuyOpen() const { return !Covered(); } // strictly in order

void FreelancerSatinAl::Bought() {
    // Stored at once, as the next Start and the first milestone both read the cycle from this key.
    key::Cycle(sirasi).Set(SetKazancTimer);
    NowKazanTimer = SetKazancTimer;
    Play(node(), "AnahtarAc");
    StartRoutine(AnahtarVerNow());
    Show(_upgradearea, true);
    if (_cashaktifSlider) _cashaktifSlider->maxValue = NowKazanTimer;
    StartRoutine(KazancSaniyeCekimi());
    Sonrakiniac();
    SiraKontrolu();
    // Hiring a card marked sonrakiniac raises the count of groups shown, and the key keeps the new
    // count.
    if (sonrakiniac) {
        Freelancers3luSets::AcilanToplamKilit += 1;
        key::kGroupsShown.Set(Freelancers3luSets::AcilanToplamKilit);
    }
}

void FreelancerSatinAl::ReachedMilestone() {
    // Works from the stored cycle and stores the result, so each milestone shortens what the last
    // one left.
    NowKazanTimer = freelancers::ShortenedCycle(key::Cycle(sirasi).Get());
    key::Cycle(sirasi).Set(NowKazanTimer);
    if (_cashaktifSlider) _cashaktifSlider->maxValue = NowKazanTimer;
    kayitliserikac += 1;
    key::Look(sirasi).Set(kayitliserikac);
    FreelancerAyarla();
}

void FreelancerSatinAl::TextCek() {
    double K = 0;
    freelancers::StoredEarning(sirasi, &K);
    CashOfisText = freelancers::PaidEarning(K, RewardBonuses::Freelancer40x, CouponShopUi::FreelncrEarningCouponYuzde);
    if (_anlikkazanc) _anlikkazanc->text = MoneyText(CashOfisText);
    if (_second) _second->text = std::to_string(static_cast<int>(NowKazanTimer)) + freelancers::SecondsUnit();
    if (_upgradefiyati) _upgradefiyati->text = MoneyText(upgradeCash);
    if (_upgradesayisi) _upgradesayisi->text = std::to_string(upgradekac);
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
    // The lock stays for one second while the clip plays, and Covered keeps the next card from
    // being bought until it is gone.
    StartRoutine(KilitAcNow());
}

void FreelancerSatinAl::SiraKontroluStart() {
    if (sirasi == freelancers::kSlotCount) return;
    // On loading, the next card opens at once, without the clip; the first card has none before it
    // to open it.
    if (alinmis && _sonraki) Show(_sonraki->_locked, false);
    if (sirasi == 1) Show(_locked, false);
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
    // The wait grows with the slot: 0.2 s for the first, 0.6 s for the fifth.
    co_await ie::Wait(static_cast<float>(sirasi) * 0.1f + 0.1f);
    // Just hired, the ticker may still be on its way: look again until it is there.
    while (!freelancers::TickerOf(sirasi)) co_await ie::Wait(0.1f);
    _kazancsaniye = freelancers::TickerOf(sirasi);
    // Payouts made before now are taken as seen, so they raise no float.
    seenPayouts_ = _kazancsaniye->payouts;
    baslangicatla = true;
}

void FreelancerSatinAl::Update(float dt) {
    if (alinmis && baslangicatla) {
        // The kept container goes with the jail or a travel: find the ticker again each frame.
        _kazancsaniye = freelancers::TickerOf(sirasi);
        if (_kazancsaniye) {
            if (_cashaktifSlider) _cashaktifSlider->SetValue(_kazancsaniye->timer);
            // A changed count marks a new payout; several within one frame give one float with the
            // last sum.
            if (_kazancsaniye->payouts != seenPayouts_) {
                seenPayouts_ = _kazancsaniye->payouts;
                ShowPayFloat("+" + MoneyText(_kazancsaniye->lastPaid));
            }
        }
    }
    StepPayFloat(dt, 0.8f);
    if (_satinalbutton) _satinalbutton->interactable = !alinmis && !Covered() && wallet::CanAffordMoney(static_cast<double>(satisfiyati));
    if (!alinmis) return;
    // The texts are rewritten on each frame where the clock reads exactly zero.
    if (GunveSaat::saat == 0.0f) TextCek();
    StepUpgradeButton(dt);
}
