/*
 * Holds the fixed pay table and does the accrual sum in 64 bits before clamping it to int.
 */
#include "invest/portfolio_rules.h"

#include <algorithm>
#include <climits>

#include "base/market_upgrades.h"

namespace portfolio {

namespace {
constexpr int kDaily[kCount] = {1200, 1100, 3400, 8900, 15400, 400, 148400, 18400, 24900, 65900, 500};
int Ceiling(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }
} // namespace

int Daily(int k) { return k >= 1 && k <= kCount ? kDaily[k - 1] : 0; }

// With sum 2147483000, D 1200 and U 1 the total 2147484200 is returned as 2147483647.
int Accrued(int sum, int D, int U) { return Ceiling(int64_t{sum} + int64_t{D} * U); }

int SiliconPay(int D, int siliconLevel) { return market::SiliconPay(D, siliconLevel); }

} // namespace portfolio
