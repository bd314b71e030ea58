#include "invest/YatirimKazancTek.h"

#include "base/CouponShopUi.h"
#include "base/OfflineinvestEarnings.h"
#include "base/RewardBonuses.h"
#include "base/wallet.h"
#include "core/GameManager.h"
#include "core/GunveSaat.h"
#include "invest/city_rules.h"
#include "platform/engine.h"

void YatirimKazancTek::Start() {
    OfisNum = node()->siblingIndex();
    waitforsec = static_cast<float>(OfisNum / 13);
    StartRoutine(MaxTimerGet());
    double K = 0;
    city::StoredEarning(OfisNum, &K);
    OfflineinvestEarnings::TotalYatirimEarnings += city::DailyPay(K, 1, CouponShopUi::investEarningCouponYuzde);
}

ie::Routine YatirimKazancTek::MaxTimerGet() {
    co_await ie::Wait(waitforsec);
    maxready = true;
}

void YatirimKazancTek::Update(float) {
    // The clock can stand at a day start for many frames (a scene where it does not run):
    // one payment per day counter, however long it stands.
    if (maxready && GunveSaat::saat == 0.0f && paidDay != GunveSaat::DailyGun) {
        paidDay = GunveSaat::DailyGun;
        StartRoutine(Odul());
        maxready = false;
    }
}

ie::Routine YatirimKazancTek::Odul() {
    co_await ie::Wait(0.05f);
    double K = 0;
    const bool stored = city::StoredEarning(OfisNum, &K); // no stored earning: nothing is paid
    TotalKazanc = K * RewardBonuses::invests30x;
    co_await ie::Wait(0.02f);
    if (stored) {
        const double paid = TotalKazanc + TotalKazanc * CouponShopUi::investEarningCouponYuzde / 100;
        wallet::EarnMoney(paid);
        lastPaid = paid;
        ++payouts;
    }
    StartRoutine(MaxTimerGet());
}

void YatirimKazancCreator::Start() { StartRoutine(ContentFinder()); }

ie::Routine YatirimKazancCreator::ContentFinder() {
    co_await ie::Wait(0.2f);
    ready = true;
}

void YatirimKazancCreator::Update(float dt) {
    accumulated_ += dt;
    if (accumulated_ <= 0.1f) return;
    // All missing payers at once: the offline offer at start counts every one of them.
    int payers = static_cast<int>(node()->childCount()) - 1;
    while (ready && payers < GameManager::AcilanToplamYatirim && payers < city::kRowCount) {
        HesaplaveKoy();
        ++payers;
    }
    accumulated_ = 0;
}

void YatirimKazancCreator::HesaplaveKoy() { ie::Engine::Current().Spawn(city::kPayerPrefab, node()); }

namespace city {

void RegisterPayerPrefab(ie::Engine& engine) {
    engine.RegisterPrefab(kPayerPrefab, [](ie::Node& n) { n.AddBehaviour<YatirimKazancTek>(); });
}

ie::Node* KeepPayerContainer() {
    ie::Engine& engine = ie::Engine::Current();
    if (ie::Node* kept = engine.persistentRoot().FindChild(kContainerName)) return kept;
    ie::Node* box = engine.persistentRoot().CreateChild(kContainerName);
    box->CreateChild("Header"); // position 0 is not a payer: payer k stands at position k
    box->AddBehaviour<YatirimKazancCreator>();
    return box;
}

YatirimKazancTek* PayerOf(int row) {
    ie::Node* box = ie::Engine::Current().persistentRoot().FindChild(kContainerName);
    ie::Node* n = box ? box->child(static_cast<size_t>(row)) : nullptr;
    return n ? n->GetBehaviour<YatirimKazancTek>() : nullptr;
}

} // namespace city
