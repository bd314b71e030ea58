// Date-time text: ISO 8601 in UTC for everything the game writes, and a lenient parser for
// what a web time service or an old save may hold. Anything unparsable reads as absent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services.h"

namespace ie {

// Calendar fields of a moment as seen at its own UTC offset.
struct CivilTime {
    int year = 1970;
    int month = 1;   ///< 1 to 12
    int day = 1;     ///< 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

bool IsLeapYear(int year);
int DaysInMonth(int year, int month); ///< 0 for a month outside 1 to 12

// Days since 1970-01-01 for a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int year, int month, int day);
CivilTime CivilFromDays(int64_t days);

// Fields of t in its own offset (t.unixSeconds + t.utcOffsetSeconds).
CivilTime ToCivil(const DateTime& t);
// The moment whose fields at utcOffsetSeconds are c.
DateTime FromCivil(const CivilTime& c, int utcOffsetSeconds = 0);

// "2026-12-23T09:41:00Z", whatever the offset of t.
std::string FormatIsoUtc(const DateTime& t);
// "2026-12-23T12:41:00+03:00" (or "...Z" when the offset is 0): the fields in t's own offset.
std::string FormatIsoLocal(const DateTime& t);

// Reads "YYYY-MM-DD[(T| )HH:MM[:SS[.fraction]]][Z|(+|-)HH[[:]MM]]", surrounding white space
// allowed. Text without a zone is taken as UTC. The result keeps the offset the text gave.
// Out-of-range fields (month 13, 31 April, hour 24, ...) and trailing junk give nullopt.
std::optional<DateTime> ParseDateTime(std::string_view text);

} // namespace ie
