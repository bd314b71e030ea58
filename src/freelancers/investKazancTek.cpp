#include "freelancers/investKazancTek.h"

#include "base/CouponShopUi.h"
#include "base/OfflineinvestEarnings.h"
#include "base/RewardBonuses.h"
#include "base/stored_keys.h"
#include "base/wallet.h"
#include "core/GameManager.h"
#include "freelancers/freelancer_keys.h"
#include "freelancers/freelancer_rules.h"
#include "platform/engine.h"

using freelancers::StoredEarning;

void investKazancTek::Start() {
    OfisNum = node()->siblingIndex();
    waitforsec = freelancers::CycleWait(OfisNum);
    StartRoutine(MaxTimerGet());
    double K = 0;
    StoredEarning(OfisNum, &K);
    TotalKazanc = freelancers::PaidEarning(K, 1, CouponShopUi::FreelncrEarningCouponYuzde);
    OfflineinvestEarnings::TotalFreelancerEarnings += TotalKazanc;
}

void investKazancTek::Update(float dt) {
    if (!maxready) return;
    timer += dt;
    if (timer > maxtimer) {
        StartRoutine(Odul());
        maxready = false;
        timer = 0;
    }
}

ie::Routine investKazancTek::MaxTimerGet() {
    co_await ie::Wait(waitforsec);
    maxtimer = freelancers::CountedCycle(freelancers::key::Cycle(OfisNum).Get());
    maxready = true;
}

ie::Routine investKazancTek::Odul() {
    co_await ie::Wait(0.05f);
    double K = 0;
    const bool stored = StoredEarning(OfisNum, &K); // no stored earning: the cycle pays nothing
    TotalKazanc = K * RewardBonuses::Freelancer40x;
    co_await ie::Wait(0.02f);
    if (stored) {
        const double paid = TotalKazanc + TotalKazanc * CouponShopUi::FreelncrEarningCouponYuzde / 100;
        wallet::EarnMoney(paid);
        lastPaid = paid;
        ++payouts;
    }
    StartRoutine(MaxTimerGet());
}

void OfisKazancCreator::Start() { StartRoutine(ContentFinder()); }

ie::Routine OfisKazancCreator::ContentFinder() {
    co_await ie::Wait(0.2f);
    ready = true;
}

void OfisKazancCreator::Update(float dt) {
    accumulated_ += dt;
    if (accumulated_ <= 0.1f) return;
    // All missing tickers at once, so every freelancer pays from the office's first second.
    int tickers = static_cast<int>(node()->childCount()) - 1;
    while (ready && tickers < GameManager::AcilanToplamOfis && tickers < freelancers::kSlotCount) {
        HesaplaveKoy();
        ++tickers;
    }
    accumulated_ = 0;
}

void OfisKazancCreator::HesaplaveKoy() { ie::Engine::Current().Spawn(freelancers::kTickerPrefab, node()); }

namespace freelancers {

void RegisterTickerPrefab(ie::Engine& engine) {
    engine.RegisterPrefab(kTickerPrefab, [](ie::Node& n) { n.AddBehaviour<investKazancTek>(); });
}

ie::Node* KeepTickerContainer() {
    ie::Engine& engine = ie::Engine::Current();
    if (ie::Node* kept = engine.persistentRoot().FindChild(kContainerName)) return kept;
    ie::Node* box = engine.persistentRoot().CreateChild(kContainerName);
    box->CreateChild("Header"); // position 0 is not a ticker: ticker k stands at position k
    box->AddBehaviour<OfisKazancCreator>();
    return box;
}

investKazancTek* TickerOf(int slot) {
    ie::Node* box = ie::Engine::Current().persistentRoot().FindChild(kContainerName);
    ie::Node* n = box ? box->child(static_cast<size_t>(slot)) : nullptr;
    return n ? n->GetBehaviour<investKazancTek>() : nullptr;
}

} // namespace freelancers
