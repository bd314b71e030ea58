/*
 * Runs the pay cycle of each hired freelancer in a container kept across scenes. Start takes the
 * slot number from the node's place among its siblings and launches MaxTimerGet, which pauses,
 * reads the cycle length and sets maxready. Update then counts up to that length, starts Odul and
 * clears maxready, so counting stands still until the flag is set again.
 */
#include "freelancers/investKazancTek.h"

#include "base/CouponShopUi.h"
#include "base/OfflineinvestEarnings.h"
#include "base/RewardBonuses.h"
#include "core/GameManager.h"
#include "freelancers/freelancer_keys.h"
#include "freelancers/freelancer_rules.h"
#include "platform/engine.h"

using freelancers::StoredEarning;

namespace {
const kit::PayRules kPay{StoredEarning, &RewardBonuses::Freelancer40x, &CouponShopUi::FreelncrEarningCouponYuzde};
} // namespace

investKazancTek::investKazancTek() : Payer(kPay) {}

void investKazancTek::Start() {
    // Child 0 of the container is not a ticker, so the sibling index equals the slot number;
    // inserting or reordering children would pay the wrong slot.
    OfisNum = node()->siblingIndex();
    waitforsec = freelancers::CycleWait(OfisNum);
    StartRoutine(MaxTimerGet());
    double K = 0;
    StoredEarning(OfisNum, &K);
    // The factor 1 leaves the Freelancer40x bonus out of the offline total; the coupon percent
    // stays in.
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

OfisKazancCreator::OfisKazancCreator()
    : PayerSpawner(freelancers::kTickerPrefab, &GameManager::AcilanToplamOfis, freelancers::kSlotCount) {}

namespace freelancers {

void RegisterTickerPrefab(ie::Engine& engine) {
    engine.RegisterPrefab(kTickerPrefab, [](ie::Node& n) { n.AddBehaviour<investKazancTek>(); });
}

ie::Node* KeepTickerContainer() { return kit::KeepPayerContainer<OfisKazancCreator>(kContainerName); }

investKazancTek* TickerOf(int slot) { return kit::KeptPayer<investKazancTek>(kContainerName, slot); }

} // namespace freelancers
