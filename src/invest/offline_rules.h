// The offer for the time the game was closed: whole game days for the city investments and
// the apps, whole ten minutes for the freelancers, at most six hours, nothing for a minute
// or less. The report splits the offer by source; its lines add up to the offer exactly.
#pragma once

#include <cstdint>
#include <optional>

namespace offline {

constexpr int kCapSeconds = 21600;  ///< six hours
constexpr int kThresholdSeconds = 60;
constexpr int kCycleSeconds = 600;  ///< a freelancer cycle

// What the earners registered: a day's pay of the city investments and of the apps, and a
// cycle's pay of the freelancers.
struct Totals {
    double city = 0;
    double apps = 0;
    double freelancers = 0;
};

struct Report {
    int64_t awaySeconds = 0; ///< the whole pause as measured (negative: the clock went back)
    int TimeSeconds = 0;     ///< the pause counted, at most six hours
    bool capped = false;     ///< the pause was longer than six hours
    int days = 0;            ///< gecengun
    int cycles = 0;
    double city = 0, apps = 0, freelancers = 0; ///< the report's lines
    double total = 0;                           ///< ToplamKazanc
};

// The pause in whole seconds (truncated), or nothing without a saved time. A day length
// below a second counts no days.
Report Compute(std::optional<double> pauseSeconds, float dayLength, const Totals& t);

} // namespace offline
