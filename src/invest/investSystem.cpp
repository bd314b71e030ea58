/*
 * Holds the uncollected sums of bought investments and the valley buildings' pay in static memory,
 * and advances both at each day start. Start loads the saved state, SetMultiplier and AddValley
 * change the stored keys and the memory copies together, and Update runs DayStart when the clock
 * stands at zero. Only the instance held in the static pointer loads or accrues, because a second
 * one would pay the same state twice.
 */
#include "invest/investSystem.h"

#include "base/stored_keys.h"
#include "base/wallet.h"
#include "core/GameManager.h"
#include "core/GunveSaat.h"
#include "core/infoManager.h"
#include "invest/portfolio_rules.h"
#include "platform/engine.h"

investSystem* investSystem::instance = nullptr;

IE_STATE_DEFINE(investSystem, IE_INVESTSYSTEM_FIELDS, instance = nullptr; multipliers_.fill(0); valleyDaily_.fill(0););

namespace {
// These macros turn the numbered fields into pointer tables, so loops can reach them by number;
// IE_INVEST_ALL_ must stay in ascending order, as entry k - 1 is taken as investment k.
#define IE_INVEST_CASH_(k) &investSystem::invest##k##cash
#define IE_INVEST_BOOL_(k) &investSystem::invest##k##bool
#define IE_INVEST_DAILY_(k) &investSystem::invest##k##Daily
#define IE_INVEST_ALL_(M) M(1), M(2), M(3), M(4), M(5), M(6), M(7), M(8), M(9), M(10), M(11)
int* const kCash[] = {IE_INVEST_ALL_(IE_INVEST_CASH_)};
bool* const kBought[] = {IE_INVEST_ALL_(IE_INVEST_BOOL_)};
int* const kDaily[] = {IE_INVEST_ALL_(IE_INVEST_DAILY_)};
bool InRange(int k) { return k >= 1 && k <= portfolio::kCount; }
} // namespace

int* investSystem::Cash(int k) { return InRange(k) ? kCash[k - 1] : nullptr; }
bool* investSystem::Bought(int k) { return InRange(k) ? kBought[k - 1] : nullptr; }
int investSystem::DailyOf(int k) { return InRange(k) ? *kDaily[k - 1] : 0; }

void investSystem::LoadOwned() {
    namespace key = portfolio::key;
    for (int k = 1; k <= portfolio::kCount; ++k) {
        // Read before the ownership test, so multipliers_ is filled for unbought investments too;
        // it is indexed by k itself, leaving slot 0 unused.
        multipliers_[static_cast<size_t>(k)] = key::Multiplier(k).Get();
        if (key::Owned(k).Get() != 1) continue;
        *Bought(k) = true;
        *Cash(k) = key::Sum(k).Get();
    }
    for (int i = 0; i < portfolio::kValleyMax; ++i)
        valleyDaily_[static_cast<size_t>(i)] = key::ValleyBuilt(i).Get() == 1 ? key::ValleyDaily(i).Get() : 0;
}

bool investSystem::OwnsAny() {
    for (int k = 1; k <= portfolio::kCount; ++k)
        if (*Bought(k)) return true;
    for (int D : valleyDaily_)
        if (D != 0) return true;
    return false;
}

int investSystem::MultiplierOf(int k) { return InRange(k) ? multipliers_[static_cast<size_t>(k)] : 0; }

void investSystem::SetMultiplier(int k, int U) {
    if (!InRange(k)) return;
    portfolio::key::Multiplier(k).Set(U);
    multipliers_[static_cast<size_t>(k)] = U;
}

void investSystem::AddValley(int i, int daily) {
    if (i < 0 || i >= portfolio::kValleyMax) return;
    portfolio::key::ValleyDaily(i).Set(daily);
    portfolio::key::ValleyBuilt(i).Set(1);
    valleyDaily_[static_cast<size_t>(i)] = daily;
}

void investSystem::DayStart() {
    namespace key = portfolio::key;
    for (int k = 1; k <= portfolio::kCount; ++k) {
        if (!*Bought(k)) continue;
        int& sum = *Cash(k);
        // Investment 1 earns 1200 a day, so with multiplier 3 a day start adds 3600 to what is
        // still uncollected.
        sum = portfolio::Accrued(sum, DailyOf(k), MultiplierOf(k));
        key::Sum(k).Set(sum);
    }
    PayValley();
    keys::YeniPara.Set(GameManager::_Para);
}

void investSystem::PayValley() {
    int64_t paid = 0;
    // A zero entry means no building. The total is kept in 64 bits because several int payments
    // together could exceed an int.
    for (int D : valleyDaily_) {
        if (D == 0) continue;
        const int pay = portfolio::SiliconPay(D, GameManager::MarketSliconUpgrade);
        paid += pay;
        parainfo = portfolio::Accrued(parainfo, pay, 1); // the toast says what was paid, upgrade included
        valleyPaid = true;
    }
    if (paid > 0) wallet::EarnMoney(static_cast<double>(paid));
    if (valleyPaid) infoManager::information(kit::Notice::InvestPayout);
}

void investSystem::Awake() { ie::KeepSingleInstance(this, instance); }

void investSystem::Start() {
    if (instance == this) LoadOwned();
}

void investSystem::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void investSystem::Update(float) {
    if (instance != this || GunveSaat::Paused()) return;
    const bool dayStart = GunveSaat::saat == 0.0f;
    // Once per day counter, also when the game restarts within the day's first second. With
    // nothing owned there is nothing to guard, and nothing more is written.
    if (dayStart && armed_ && keys::PortfolioPaidDay.Get() != GunveSaat::DailyGun) {
        if (OwnsAny()) keys::PortfolioPaidDay.Set(GunveSaat::DailyGun);
        DayStart();
    }
    // Re-arms once saat has left zero, so several frames reading 0 make one day start. After a
    // restart armed_ is true again, and then the stored day prevents a second accrual.
    armed_ = !dayStart;
}

namespace portfolio {

investSystem* KeepSystem() {
    ie::Engine& engine = ie::Engine::Current();
    // Looks the node up by name first, so calling this again returns the existing controller
    // instead of adding another.
    if (ie::Node* kept = engine.persistentRoot().FindChild(kSystemName)) return kept->GetBehaviour<investSystem>();
    return engine.persistentRoot().CreateChild(kSystemName)->AddBehaviour<investSystem>();
}

} // namespace portfolio
