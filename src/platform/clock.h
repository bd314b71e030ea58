// Wall clocks: the system's, and a settable one for tests and headless runs.
#pragma once

#include <cstdint>

#include "platform/services.h"

namespace ie {

// Real time. NowLocal carries the system's UTC offset at that moment (from localtime_r).
class SystemClock final : public IClock {
public:
    DateTime NowUtc() const override;
    DateTime NowLocal() const override;
};

// A clock that moves only when told. Keeps fractions of a second, so fixed 1/60 s frames
// add up to whole seconds.
class FakeClock final : public IClock {
public:
    static constexpr int64_t kDefaultStart = 1798017300; ///< 2026-12-23T09:15:00Z

    explicit FakeClock(int64_t unixSeconds = kDefaultStart, int utcOffsetSeconds = 0)
        : seconds_(unixSeconds), offset_(utcOffsetSeconds) {}

    DateTime NowUtc() const override { return {seconds_, 0}; }
    DateTime NowLocal() const override { return {seconds_, offset_}; }

    void Set(int64_t unixSeconds) { seconds_ = unixSeconds; fraction_ = 0.0; }
    void SetUtcOffset(int utcOffsetSeconds) { offset_ = utcOffsetSeconds; }
    // Moves by seconds (may be negative: a player setting the device clock back).
    void Advance(double seconds);
    double Fraction() const { return fraction_; } ///< 0 <= f < 1 of the current second

private:
    int64_t seconds_;
    int offset_;
    double fraction_ = 0.0;
};

} // namespace ie
