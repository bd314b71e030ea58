/*
 * Works out the city investments' prices, pay and stars from the arguments alone; StoredEarning is
 * the one function that reads storage.
 */
#include "invest/city_rules.h"

#include <algorithm>

#include "base/arith.h"
#include "base/game_state.h"

namespace city {

// Row 0 gets no share, which avoids dividing by zero. Each whole division drops its remainder: S =
// 1000 and L = 10 give 250 * 10 / 70 = 35.
double UpgradePrice(double K, int L, int n, int64_t S) {
    const double share = n != 0 ? K * L / 420.0 / n : 0.0;
    return share + static_cast<double>(WrapMul64(S / 4, L) / 70);
}

double EarningStep(int64_t E0, int L) { return static_cast<double>(WrapMul64(E0, L) / 9); }

double DailyPay(double K, int B, int CI) {
    const double x = K * B;
    return x + x * CI / 100;
}

int StarsAt(int L) { return std::clamp(L / kMilestoneStep, 0, 4); }

bool StoredEarning(int n, double* K) {
    return ReadStoredMoney(key::Earning(n).Text(), K);
}

} // namespace city
