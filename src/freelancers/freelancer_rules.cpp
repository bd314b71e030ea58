/*
 * Pure arithmetic behind the hire screen, the pay tickers and the group locks; integer divisions
 * drop their remainder before a result becomes floating point.
 */
#include "freelancers/freelancer_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/arith.h"
#include "core/ExtensionMethod.h"

namespace freelancers {

// For K = 100, L = 10, n = 2, P = 600: 1000 / 42 / 2 = 11.9 plus 6000 / 6 = 1000, about 1011.9.
// Slot 0 gets no share, which avoids a division by zero.
double UpgradePrice(double K, int L, int n, int64_t P) {
    const double share = n != 0 ? K * L / 42.0 / n : 0.0;
    return share + static_cast<double>(WrapMul64(P, L) / 6);
}

double EarningStep(int E0, int L) { return static_cast<double>(WrapDiv(WrapMul(E0, L), 8)); }

float ShortenedCycle(float T) { return T + T * -0.1f; }

float CountedCycle(float stored) { return stored > 0.9f ? stored : 1.0f; }

float CycleWait(int slot) { return static_cast<float>(slot / 13); }

double PaidEarning(double K, int B, int CF) {
    const double x = K * B;
    return x + x * CF / 100;
}

// Level 120 gives 2 stars; level 250 would give 5 and is held at 4.
int StarsAt(int L) { return std::clamp(L / kMilestoneStep, 0, 4); }

int LookAt(int tier) { return std::clamp(tier, 0, 4); }

std::string HirePriceText(int64_t price) { return ExtensionMethod::shortPriceText(price); }

double LockBtcPrice(double remaining, float factor) {
    const float divisor = factor * 3.6f;
    return divisor != 0.0f ? remaining * 6.0 / divisor : 0.0;
}

std::string Countdown(double remainingSeconds) {
    const int64_t s = remainingSeconds > 0 ? static_cast<int64_t>(remainingSeconds) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    return text;
}

} // namespace freelancers
