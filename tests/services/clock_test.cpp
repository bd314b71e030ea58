// Wall clocks: the fake one adds up frame times exactly; the system one agrees with libc.
#include <gtest/gtest.h>

#include <ctime>

#include "platform/clock.h"
#include "platform/datetime.h"

namespace ie {
namespace {

// Feeds FakeClock fractions of a second and checks that whole seconds appear at the right moment,
// forwards and backwards. SystemClock cannot be steered, so its fields are compared with
// localtime_r for the same instant.
TEST(FakeClock, SixtyFramesMakeOneSecond) {
    FakeClock clock;
    const int64_t start = clock.NowUtc().unixSeconds;
    for (int i = 0; i < 59; ++i) clock.Advance(1.0 / 60.0);
    EXPECT_EQ(clock.NowUtc().unixSeconds, start);
    // 59 frames stay below one second; 61 more make 120, exactly 2 s. 1/60 has no exact binary
    // form, so a plain running sum could fall just short here.
    for (int i = 0; i < 61; ++i) clock.Advance(1.0 / 60.0);
    EXPECT_EQ(clock.NowUtc().unixSeconds, start + 2);
}

TEST(FakeClock, MovesBackAndKeepsItsOffset) {
    FakeClock clock(FromCivil({2026, 12, 23, 23, 59, 30}).unixSeconds, 3 * 3600);
    EXPECT_EQ(FormatIsoLocal(clock.NowLocal()), "2026-12-24T02:59:30+03:00");
    // 30 + 45.5 = 75.5 s past 23:59, which is 00:00:15 with 0.5 s held back as the fraction.
    clock.Advance(45.5);
    EXPECT_EQ(FormatIsoUtc(clock.NowUtc()), "2026-12-24T00:00:15Z");
    clock.Advance(-0.75); // 15.5 - 0.75 = 14.75
    EXPECT_EQ(FormatIsoUtc(clock.NowUtc()), "2026-12-24T00:00:14Z");
    EXPECT_DOUBLE_EQ(clock.Fraction(), 0.75);
    clock.Set(0);
    EXPECT_EQ(clock.NowLocal().utcOffsetSeconds, 3 * 3600);
    EXPECT_EQ(FormatIsoUtc(clock.NowUtc()), "1970-01-01T00:00:00Z");
}

TEST(SystemClock, LocalFieldsMatchLocaltime) {
    SystemClock clock;
    const DateTime local = clock.NowLocal();
    const std::time_t t = static_cast<std::time_t>(local.unixSeconds);
    std::tm tm{};
    ASSERT_TRUE(localtime_r(&t, &tm));
    const CivilTime c = ToCivil(local);
    EXPECT_EQ(c.year, tm.tm_year + 1900);
    EXPECT_EQ(c.month, tm.tm_mon + 1);
    EXPECT_EQ(c.day, tm.tm_mday);
    EXPECT_EQ(c.hour, tm.tm_hour);
    EXPECT_EQ(c.minute, tm.tm_min);
    EXPECT_EQ(clock.NowUtc().utcOffsetSeconds, 0);
    // The local time was read first, so a second ticking over in between can only make the UTC
    // reading larger.
    EXPECT_LE(local.unixSeconds, clock.NowUtc().unixSeconds);
}

} // namespace
} // namespace ie
