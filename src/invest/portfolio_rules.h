// The eleven named investments and the valley buildings: their sums, kept apart from the
// screens so the rules read (and test) as numbers.
#pragma once

#include <cstdint>

#include "base/stored_keys.h"

namespace portfolio {

constexpr int kCount = 11;       ///< investments k = 1 to 11
constexpr int kValleyMax = 13;   ///< valley buildings i = 0 to 12
constexpr int kPriceDays = 25;   ///< an investment costs 25 days of its pay
constexpr int kUpgradeFactor = 3;

// The fixed daily amount D of investment k (0 outside 1 to 11).
int Daily(int k);

// Prices in 64 bits: D x 25 and D x U x 3 do not wrap for any multiplier a player reaches.
inline int64_t PurchasePrice(int D) { return int64_t{D} * kPriceDays; }
inline int64_t UpgradePrice(int D, int U) { return int64_t{D} * U * kUpgradeFactor; }
// Money must be more than the price; exactly the price is not enough.
inline bool Affords(double money, int64_t price) { return money > static_cast<double>(price); }

// A day's accrual: sum + D x U, held at the 32-bit ceiling of its stored key instead of
// wrapping to a negative sum.
int Accrued(int sum, int D, int U);
// The collect indicator shows once the sum is at least D - 1.
inline bool IndicatorShows(int D, int sum) { return int64_t{D} < int64_t{sum} + 2; }
// Upgrading 3 or 7 grants no fans.
inline bool UpgradeGrantsFans(int k) { return k != 3 && k != 7; }
// A valley building's day: D + (D / 33) x the black market's Silicon level, in 64 bits and
// held at the 32-bit ceiling.
int SiliconPay(int D, int siliconLevel);

namespace key {
inline auto Owned(int k) { return keys::investNbool(k); }
inline auto Multiplier(int k) { return keys::investNupgrade(k); }
inline auto Sum(int k) { return keys::investNcashtopla(k); }
inline auto ValleyBuilt(int i) { return keys::BuildCheck(i); }
inline auto ValleyDaily(int i) { return keys::GunlukSliconKazanc(i); }
} // namespace key

} // namespace portfolio
