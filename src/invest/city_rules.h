// The city investments' sums and stored keys, shared by the rows, the daily payers and tests.
#pragma once

#include <cstdint>
#include <string>

#include "base/stored_keys.h"

namespace city {

constexpr int kRowCount = 28;
constexpr int kMilestoneStep = 100; ///< levels between milestones

inline int64_t BuildPrice(int64_t E0) { return E0 * 25; }
inline int RequiredLevel(int n) { return n * 3 + 5; }

// K * L / 420 / n in doubles plus ((S / 4) * L) / 70 in 64-bit integers.
double UpgradePrice(double K, int L, int n, int64_t S);
// What reaching level L adds to the daily earning: (E0 * L) / 9 in 64-bit integers.
double EarningStep(int64_t E0, int L);
// The day's pay as paid and shown: K * B, plus the coupon percent CI of that.
double DailyPay(double K, int B, int CI);
// Stars from level 100, 200, 300 and 400.
int StarsAt(int L);

// The stored keys of row n; the keys themselves are listed in base/stored_keys.h.
namespace key {
inline auto Built(int n) { return keys::investSatinAlindimiNum(n); }
inline auto Level(int n) { return keys::investUpgradeKacNum(n); }
inline auto Earning(int n) { return keys::investKazanclariNum(n); }
inline auto Milestone(int n) { return keys::investMileStone(n); }
} // namespace key

// The daily earning stored for row n; false (and 0) when none is stored.
bool StoredEarning(int n, double* K);

} // namespace city
