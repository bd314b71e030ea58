// System and fake wall clocks.
#include "platform/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace ie {

namespace {

int64_t NowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

DateTime SystemClock::NowUtc() const { return {NowSeconds(), 0}; }

DateTime SystemClock::NowLocal() const {
    const int64_t now = NowSeconds();
    const std::time_t t = static_cast<std::time_t>(now);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return {now, 0};
    return {now, static_cast<int>(tm.tm_gmtoff)};
}

void FakeClock::Advance(double seconds) {
    if (!std::isfinite(seconds)) return;
    const double total = fraction_ + seconds;
    const double whole = std::floor(total);
    // Beyond a few thousand years the clock would stop meaning anything; refuse silently.
    if (std::fabs(whole) > 1e11) return;
    seconds_ += static_cast<int64_t>(whole);
    fraction_ = total - whole;
}

} // namespace ie
