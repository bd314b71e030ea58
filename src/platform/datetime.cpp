// Calendar arithmetic and ISO 8601 text for DateTime.
#include "platform/datetime.h"

#include <cstdio>

namespace ie {

namespace {

// Converts between Unix seconds and calendar fields by plain arithmetic, and writes and reads ISO
// 8601 text. ToCivil adds the UTC offset, splits the sum into days and seconds of the day and
// leaves the date to CivilFromDays; FromCivil goes the other way through DaysFromCivil and takes
// the offset off. The formatters build on ToCivil, while ParseDateTime walks the text with Reader,
// checks the ranges and ends in FromCivil, which checks nothing itself. Leap seconds do not exist
// here: a day has 86400 seconds.
constexpr int64_t kSecondsPerDay = 86400;

// Floor division, so that moments before 1970 land on the right day.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    // C++ division cuts toward zero, so -1 / 86400 is 0 and the last second of 1969 would land on
    // 1970-01-01. With a remainder and differing signs the quotient drops by one, here to -1.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// A cursor over text it does not own. At the end Peek gives '\0', so looking for a digit or a
// separator fails there without a length check. A failed Take does not move, but a failed Digits
// may have passed some digits, so the caller has to give up then.
class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}
    bool AtEnd() const { return pos_ >= s_.size(); }
    char Peek() const { return AtEnd() ? '\0' : s_[pos_]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++pos_;
        return true;
    }
    // Exactly n decimal digits.
    bool Digits(int n, int* out) {
        int v = 0;
        for (int i = 0; i < n; ++i) {
            char c = Peek();
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
            ++pos_;
        }
        *out = v;
        return true;
    }
    void SkipDigits() {
        while (Peek() >= '0' && Peek() <= '9') ++pos_;
    }

private:
    std::string_view s_;
    size_t pos_ = 0;
};

std::string_view Trim(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

std::string FormatFields(const CivilTime& c) {
    char buf[48];
    // The year is padded to four digits because ParseDateTime reads exactly four.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, c.hour,
                  c.minute, c.second);
    return buf;
}

} // namespace

// 2000 is a leap year, 1900 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Guards the table index below; a month outside 1..12 has no days.
    if (month < 1 || month > 12) return 0;
    if (month == 2 && IsLeapYear(year)) return 29;
    return kDays[month - 1];
}

// Counts in 400-year eras (146097 days each) with years starting in March, so the leap
// day is the last day of the year.
int64_t DaysFromCivil(int year, int month, int day) {
    // January and February belong to the year before, so 2000-02-29 is the last day of year 1999
    // in this count.
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;                                   // 0..399
    const int64_t mp = (month + 9) % 12;                                 // March = 0
    // (153 * mp + 2) / 5 is the number of days before a month: 0 for March, 31 for April, 61 for
    // May, 92 for June.
    const int64_t doy = (153 * mp + 2) / 5 + day - 1;                    // 0..365
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;           // 0..146096
    // 719468 moves day 0 from 0000-03-01 to 1970-01-01. For that date y = 1969, era = 4, yoe =
    // 369, doy = 306 and doe = 135080, and 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

CivilTime CivilFromDays(int64_t days) {
    const int64_t z = days + 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. On the last day of an era, doe = 146096,
    // this is (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be 400, a year
    // too far.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula of DaysFromCivil: day 306 gives (1530 + 2) / 153 = 10, which is
    // January, and the day becomes 306 - 306 + 1 = 1.
    const int64_t mp = (5 * doy + 2) / 153;
    CivilTime c;
    c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    c.year = static_cast<int>(yoe + era * 400 + (c.month <= 2 ? 1 : 0));
    return c;
}

CivilTime ToCivil(const DateTime& t) {
    const int64_t local = t.unixSeconds + t.utcOffsetSeconds;
    const int64_t days = FloorDiv(local, kSecondsPerDay);
    // Lies in 0..86399 before 1970 too, thanks to the floor: for -1 the day is -1 and 86399
    // seconds remain, which is 23:59:59.
    const int64_t secs = local - days * kSecondsPerDay;
    CivilTime c = CivilFromDays(days);
    c.hour = static_cast<int>(secs / 3600);
    c.minute = static_cast<int>(secs / 60 % 60);
    c.second = static_cast<int>(secs % 60);
    return c;
}

// Fields are not checked: hour 24 runs on into the next day. 09:15 at offset 3600 is stored as
// 08:15 UTC.
DateTime FromCivil(const CivilTime& c, int utcOffsetSeconds) {
    DateTime t;
    t.unixSeconds = DaysFromCivil(c.year, c.month, c.day) * kSecondsPerDay + c.hour * 3600LL +
                    c.minute * 60LL + c.second - utcOffsetSeconds;
    t.utcOffsetSeconds = utcOffsetSeconds;
    return t;
}

std::string FormatIsoUtc(const DateTime& t) {
    DateTime utc{t.unixSeconds, 0};
    return FormatFields(ToCivil(utc)) + "Z";
}

std::string FormatIsoLocal(const DateTime& t) {
    std::string s = FormatFields(ToCivil(t));
    if (t.utcOffsetSeconds == 0) return s + "Z";
    int off = t.utcOffsetSeconds;
    char sign = off < 0 ? '-' : '+';
    // The sign is split off first, since / and % on a negative offset would give negative fields.
    // -19800 becomes 19800 and prints as -05:30.
    if (off < 0) off = -off;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%c%02d:%02d", sign, off / 3600, off / 60 % 60);
    return s + buf;
}

// Takes a date, optionally a time after 'T' or a space, and optionally a zone. Without a zone the
// text is read as UTC; with one, its offset is kept in the result.
std::optional<DateTime> ParseDateTime(std::string_view text) {
    Reader r(Trim(text));
    CivilTime c;
    if (!r.Digits(4, &c.year) || !r.Take('-') || !r.Digits(2, &c.month) || !r.Take('-') ||
        !r.Digits(2, &c.day))
        return std::nullopt;
    // The month is tested before DaysInMonth is asked about the day. This is what refuses
    // 2026-02-29, which FromCivil would turn into March 1.
    if (c.year < 1 || c.month < 1 || c.month > 12 || c.day < 1 || c.day > DaysInMonth(c.year, c.month))
        return std::nullopt;

    if (r.Take('T') || r.Take(' ')) {
        if (!r.Digits(2, &c.hour) || !r.Take(':') || !r.Digits(2, &c.minute)) return std::nullopt;
        if (r.Take(':')) {
            if (!r.Digits(2, &c.second)) return std::nullopt;
            // Fractions of a second are dropped: the game counts whole seconds.
            if (r.Take('.') || r.Take(',')) {
                int first = 0;
                // At least one digit must follow the sign, so "09:15:00." is refused.
                if (!r.Digits(1, &first)) return std::nullopt;
                r.SkipDigits();
            }
        }
        if (c.hour > 23 || c.minute > 59 || c.second > 59) return std::nullopt;
    }

    int offset = 0;
    if (r.Take('Z') || r.Take('z')) {
        offset = 0;
    } else if (r.Peek() == '+' || r.Peek() == '-') {
        const int sign = r.Peek() == '-' ? -1 : 1;
        r.Take(r.Peek());
        int hh = 0, mm = 0;
        if (!r.Digits(2, &hh)) return std::nullopt;
        // Accepts +05:30, +0530 and +05, but not +5 or a colon with nothing after it.
        if (r.Take(':')) {
            if (!r.Digits(2, &mm)) return std::nullopt;
        } else if (!r.AtEnd()) {
            if (!r.Digits(2, &mm)) return std::nullopt;
        }
        if (hh > 18 || mm > 59) return std::nullopt;
        offset = sign * (hh * 3600 + mm * 60);
    }
    // Leftover text makes the whole input invalid, as in "2026-12-23 09:15 UTC".
    if (!r.AtEnd()) return std::nullopt;
    return FromCivil(c, offset);
}

} // namespace ie
