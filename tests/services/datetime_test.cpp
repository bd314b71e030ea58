// Date-time text: formatting, the forms the parser accepts, and what it refuses.
#include <gtest/gtest.h>

#include "platform/datetime.h"

namespace ie {
namespace {

// Takes moments through FromCivil, the two formatters and ParseDateTime, and checks that text and
// seconds agree in both directions. A DateTime pairs UTC seconds with an offset; the offset
// changes how local text looks, never which moment is meant. The calendar functions below that are
// walked day by day, since the date fields depend on them.
TEST(DateTime, FormatsUtcWhateverTheOffset) {
    const DateTime t = FromCivil({2026, 12, 23, 9, 41, 0});
    EXPECT_EQ(FormatIsoUtc(t), "2026-12-23T09:41:00Z");
    // The same moment seen from UTC+3 still formats as UTC.
    EXPECT_EQ(FormatIsoUtc({t.unixSeconds, 3 * 3600}), "2026-12-23T09:41:00Z");
    EXPECT_EQ(FormatIsoLocal({t.unixSeconds, 3 * 3600}), "2026-12-23T12:41:00+03:00");
    // The sign covers hours and minutes together: 09:41 minus 5:30 is 04:11.
    EXPECT_EQ(FormatIsoLocal({t.unixSeconds, -(5 * 3600 + 30 * 60)}), "2026-12-23T04:11:00-05:30");
    // A zero offset is written as Z, not as +00:00.
    EXPECT_EQ(FormatIsoLocal({t.unixSeconds, 0}), "2026-12-23T09:41:00Z");
    EXPECT_EQ(FormatIsoUtc({0, 0}), "1970-01-01T00:00:00Z");
    // Negative seconds must round down to the previous day; rounding towards zero would leave the
    // date in 1970.
    EXPECT_EQ(FormatIsoUtc({-1, 0}), "1969-12-31T23:59:59Z");
}

TEST(DateTime, CalendarRoundTripsAcrossLeapRules) {
    // Every day from 1899 to 2101 maps to fields and back (covers 1900 and 2100, which are
    // not leap years, and 2000, which is).
    const int64_t from = DaysFromCivil(1899, 1, 1), to = DaysFromCivil(2101, 12, 31);
    // Starts one day before the range, so that the first pass already has a day to follow.
    CivilTime prev = CivilFromDays(from - 1);
    for (int64_t d = from; d <= to; ++d) {
        const CivilTime c = CivilFromDays(d);
        // The round trip alone would also pass for a mapping that is wrong the same way in both
        // directions. The checks below add that each date directly follows the one before it.
        ASSERT_EQ(DaysFromCivil(c.year, c.month, c.day), d);
        ASSERT_GE(c.day, 1);
        ASSERT_LE(c.day, DaysInMonth(c.year, c.month));
        const bool nextDay = c.day == prev.day + 1 && c.month == prev.month;
        // The second half covers the turn of the year, where the month goes from 12 back to 1.
        const bool nextMonth = c.day == 1 && (c.month == prev.month + 1 || (c.month == 1 && prev.month == 12));
        ASSERT_TRUE(nextDay || nextMonth) << c.year << "-" << c.month << "-" << c.day;
        prev = c;
    }
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2026, 2), 28);
}

TEST(DateTime, ParsesTheFormsATimeServiceSends) {
    const int64_t base = FromCivil({2026, 12, 23, 9, 41, 0}).unixSeconds;
    // The seconds are the UTC moment, the offset is the zone as written: 12:41+03:00 gives the
    // same seconds as 09:41Z, with 10800 kept beside them.
    struct Case {
        const char* text;
        int64_t seconds;
        int offset;
    } cases[] = {
        {"2026-12-23T09:41:00Z", base, 0},
        {"2026-12-23T09:41:00z", base, 0},
        {"2026-12-23 09:41:00", base, 0},        // no zone: UTC
        {"2026-12-23T09:41:00", base, 0},
        {"2026-12-23 09:41:00Z", base, 0},
        {"2026-12-23T09:41", base, 0},           // no seconds
        {"2026-12-23T09:41:00.987Z", base, 0},   // fraction dropped, not rounded
        {"2026-12-23T09:41:00,5", base, 0},
        {"2026-12-23T12:41:00+03:00", base, 3 * 3600},
        {"2026-12-23T12:41:00+0300", base, 3 * 3600},
        {"2026-12-23T12:41:00+03", base, 3 * 3600},
        {"2026-12-23T04:11:00-05:30", base, -(5 * 3600 + 1800)},
        {"  2026-12-23T09:41:00Z\r\n", base, 0}, // a body with a line end
        {"2026-12-23", base - (9 * 3600 + 41 * 60), 0},
        {"2024-02-29T00:00:00Z", FromCivil({2024, 2, 29, 0, 0, 0}).unixSeconds, 0},
        {"1969-12-31T23:59:59Z", -1, 0},
    };
    for (const Case& c : cases) {
        const auto t = ParseDateTime(c.text);
        ASSERT_TRUE(t.has_value()) << c.text;
        EXPECT_EQ(t->unixSeconds, c.seconds) << c.text;
        EXPECT_EQ(t->utcOffsetSeconds, c.offset) << c.text;
    }
}

TEST(DateTime, RefusesWhatIsNotADateTime) {
    // Many of these are near misses: day 31 in April, 29 February in the common years 2026 and
    // 1900, hour 24, second 60, a one-digit hour, a point with no digits after it.
    const char* bad[] = {
        "", "   ", "garbage", "2026", "2026-12", "2026-13-01T00:00:00Z", "2026-00-10",
        "2026-04-31", "2026-02-29", "1900-02-29", "2026-12-23T24:00:00Z", "2026-12-23T23:60:00Z",
        "2026-12-23T23:59:60Z", "2026-12-23T9:41:00Z", "2026-12-23T09:41:00ZZ",
        "2026-12-23T09:41:00+25:00", "2026-12-23T09:41:00+03:7", "2026-12-23T09:41:00 junk",
        "2026-12-23T09:41:00.", "26-12-23", "2026/12/23 09:41:00", "0000-01-01",
        "12/23/2026 9:41:00 AM",
    };
    for (const char* text : bad) EXPECT_FALSE(ParseDateTime(text).has_value()) << '"' << text << '"';
}

TEST(DateTime, WrittenTextReadsBackAsTheSameMoment) {
    for (int64_t s : {int64_t{0}, int64_t{951782400}, int64_t{1798017300}, int64_t{4102444799}}) {
        // The 5:45 offset makes sure that minutes survive, not just whole hours.
        for (int off : {0, 3 * 3600, -8 * 3600, 5 * 3600 + 45 * 60}) {
            const DateTime t{s, off};
            const auto utc = ParseDateTime(FormatIsoUtc(t));
            ASSERT_TRUE(utc);
            EXPECT_EQ(utc->unixSeconds, s);
            // UTC text drops the offset, so it reads back as 0; local text must bring the offset
            // back as well as the moment.
            EXPECT_EQ(utc->utcOffsetSeconds, 0);
            const auto local = ParseDateTime(FormatIsoLocal(t));
            ASSERT_TRUE(local);
            EXPECT_EQ(local->unixSeconds, s);
            EXPECT_EQ(local->utcOffsetSeconds, off);
            EXPECT_EQ(FormatIsoLocal(*local), FormatIsoLocal(t));
        }
    }
}

} // namespace
} // namespace ie
