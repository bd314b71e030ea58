/*
 * Pays the city investments at day starts from payers that live outside the investment screen. A
 * payer takes its row number from its place among its siblings, becomes ready after a staggered
 * wait, and then Update starts Odul once per day counter.
 */
#include "invest/YatirimKazancTek.h"

#include "base/CouponShopUi.h"
#include "base/OfflineinvestEarnings.h"
#include "base/RewardBonuses.h"
#include "core/GameManager.h"
#include "core/GunveSaat.h"
#include "invest/city_rules.h"
#include "platform/engine.h"

namespace {
const kit::PayRules kPay{city::StoredEarning, &RewardBonuses::invests30x, &CouponShopUi::investEarningCouponYuzde};
} // namespace

YatirimKazancTek::YatirimKazancTek() : Payer(kPay) {}

void YatirimKazancTek::Start() {
    OfisNum = node()->siblingIndex();
    // Whole division: rows 1 to 12 wait 0 seconds, 13 to 25 one and 26 to 28 two, which spreads
    // the payers' readiness.
    waitforsec = static_cast<float>(OfisNum / 13);
    StartRoutine(MaxTimerGet());
    double K = 0;
    city::StoredEarning(OfisNum, &K);
    // Multiplier 1 instead of invests30x leaves that bonus out of the total. With nothing stored K
    // is 0 and adds nothing.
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

YatirimKazancCreator::YatirimKazancCreator()
    : PayerSpawner(city::kPayerPrefab, &GameManager::AcilanToplamYatirim, city::kRowCount) {}

namespace city {

void RegisterPayerPrefab(ie::Engine& engine) {
    engine.RegisterPrefab(kPayerPrefab, [](ie::Node& n) { n.AddBehaviour<YatirimKazancTek>(); });
}

ie::Node* KeepPayerContainer() { return kit::KeepPayerContainer<YatirimKazancCreator>(kContainerName); }

YatirimKazancTek* PayerOf(int row) { return kit::KeptPayer<YatirimKazancTek>(kContainerName, row); }

} // namespace city
