// The freelancers' sums: upgrade prices, earnings per level, milestones, the hire price
// text and the BTC price of a group lock. Plain functions, so the slot, the ticker and the
// tests share one copy.
#pragma once

#include <cstdint>
#include <string>

namespace freelancers {

constexpr int kSlotCount = 15;
constexpr int kMilestoneStep = 50;  ///< levels between milestones
constexpr float kLockSeconds = 7200; ///< a group lock opens by itself after two hours

// Price of the next upgrade at level L for earning K of slot n with upgrade base P:
// K * L / 42 / n in doubles plus (P * L) / 6 in 64-bit integers.
double UpgradePrice(double K, int L, int n, int64_t P);

// What reaching level L adds to the earning per cycle: (E0 * L) / 8 in 32-bit arithmetic.
double EarningStep(int E0, int L);

// The cycle after a milestone: T shortened by a tenth, in single precision.
float ShortenedCycle(float T);

// The cycle the ticker counts: anything at or below 0.9 s counts as 1 s.
float CountedCycle(float stored);

// The pause before each cycle: slot / 13 whole seconds (1 s for slots 13 to 15).
float CycleWait(int slot);

// Earning per cycle as paid and shown: K * B, plus the coupon percent CF of that.
double PaidEarning(double K, int B, int CF);

// Stars shown at level L (one per 50 levels, at most four) and the look for tier t (0..4).
int StarsAt(int L);
int LookAt(int tier);

// "$1.000.000" up to a million; above it the first five characters of the dotted text and
// "M", "B" or "T": 1,000,001 -> "$1.000M", 125,000,000 -> "$125.0M".
std::string HirePriceText(int64_t price);

// BTC to open a lock now with `remaining` seconds left: remaining * 6 / (factor * 3.6).
double LockBtcPrice(double remaining, float factor);

// The lock's countdown "01:59:58"; nothing below 00:00:00.
std::string Countdown(double remainingSeconds);

} // namespace freelancers
