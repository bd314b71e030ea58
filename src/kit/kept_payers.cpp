/*
 * Runs a repeating payment for each card and creates the payers that do it. Odul pays, then hands
 * over to MaxTimerGet for the wait before the next payment. The spawner compares its child count,
 * less the header, with the wanted number and fills the difference.
 */
#include "kit/kept_payers.h"

#include "base/wallet.h"

namespace kit {

ie::Routine Payer::Odul() {
    co_await ie::Wait(0.05f);
    double K = 0;
    const bool stored = rules_.storedEarning(OfisNum, &K);
    TotalKazanc = K * *rules_.multiplier;
    co_await ie::Wait(0.02f);
    if (stored) {
        // K = 100, multiplier 2 and coupon 10 pay 200 + 20 = 220.
        const double paid = TotalKazanc + TotalKazanc * *rules_.couponPercent / 100;
        wallet::EarnMoney(paid);
        lastPaid = paid;
        ++payouts;
    }
    StartRoutine(MaxTimerGet());
}

void PayerSpawner::Start() { StartRoutine(ContentFinder()); }

ie::Routine PayerSpawner::ContentFinder() {
    co_await ie::Wait(0.2f);
    ready = true;
}

void PayerSpawner::Update(float dt) {
    accumulated_ += dt;
    if (accumulated_ <= 0.1f) return;
    int payers = static_cast<int>(node()->childCount()) - 1;
    while (ready && payers < *wanted_ && payers < most_) {
        HesaplaveKoy();
        ++payers;
    }
    accumulated_ = 0;
}

void PayerSpawner::HesaplaveKoy() { ie::Engine::Current().Spawn(prefab_, node()); }

} // namespace kit
