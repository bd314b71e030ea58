#include "invest/offline_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace offline {

namespace {

double Sum(const Report& r) { return r.city + r.apps + r.freelancers; }

// Steps one line a unit in the last place at a time towards the offer; false when the sum
// jumps over it.
bool Nudge(Report& r, double& line) {
    for (int i = 0; i < 64; ++i) {
        const double sum = Sum(r);
        if (sum == r.total) return true;
        line = std::nextafter(line, sum < r.total ? HUGE_VAL : -HUGE_VAL);
    }
    return Sum(r) == r.total;
}

// Rounding can leave the three products a hair away from the offer; the largest line takes
// the difference (a fraction of a cent), so the lines always add up to what is paid.
void Balance(Report& r) {
    if (Sum(r) == r.total) return;
    double* lines[] = {&r.city, &r.apps, &r.freelancers};
    std::sort(std::begin(lines), std::end(lines), [](double* a, double* b) { return std::fabs(*a) > std::fabs(*b); });
    for (double* line : lines) {
        *line += r.total - Sum(r);
        if (Nudge(r, *line)) return;
    }
}

} // namespace

Report Compute(std::optional<double> pauseSeconds, float dayLength, const Totals& t) {
    Report r;
    if (!pauseSeconds || !std::isfinite(*pauseSeconds)) return r;
    const double pause = *pauseSeconds;
    r.awaySeconds = pause >= 9.2e18 ? INT64_MAX : pause <= -9.2e18 ? INT64_MIN : static_cast<int64_t>(pause);
    r.capped = pause > kCapSeconds;
    r.TimeSeconds = r.capped ? kCapSeconds : pause < 0 ? static_cast<int>(std::max(pause, -1e9)) : static_cast<int>(pause);
    if (r.TimeSeconds <= kThresholdSeconds) return r;
    const int day = std::isfinite(dayLength) && dayLength >= 1 && dayLength < 1e9f ? static_cast<int>(dayLength) : 0;
    r.days = day > 0 ? r.TimeSeconds / day : 0;
    r.cycles = r.TimeSeconds / kCycleSeconds;
    const double hesaplama = (t.city + t.apps) * r.days;
    const double hesaplama2 = t.freelancers * r.cycles;
    r.total = hesaplama + hesaplama2;
    r.city = t.city * r.days;
    r.apps = t.apps * r.days;
    r.freelancers = hesaplama2;
    Balance(r);
    return r;
}

} // namespace offline
