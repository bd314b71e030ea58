/*
 * Judges the settings against one table, kSettings, and words the first failure as a message.
 * CheckSettings first looks for keys the table does not hold, then walks the table and hands each
 * value, as text, to the small test stored in its row, and last compares the two number marks with
 * each other. Valid tells single values from lists, and Problem builds the message without the
 * value of a setting marked secret. Nothing is kept between calls, but FileOrNone asks the disk,
 * so its answer holds just for the moment of the check.
 */
#include "platform/settings_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/config.h"
#include "platform/datetime.h"
#include "platform/device.h"
#include "platform/store_pages.h"

namespace ie {

namespace {

using Check = bool (*)(const std::string&);

// The limit of 256 counts bytes, not characters. Bytes from 0x80 up pass, so UTF-8 text is
// accepted; as signed char they would be negative and fail the first comparison.
bool Printable(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return false;
    return s.size() <= 256;
}

// Fixed ranges rather than isalnum, so the answer does not depend on the locale.
bool AsciiAlnum(const std::string& s, size_t length) {
    if (s.size() != length) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

// A whole number (a JSON 5.0 counts) from Min to Max.
template <long long Min, long long Max> bool Whole(const std::string& s) {
    long long n = 0;
    const char* end = s.data() + s.size();
    auto [at, ec] = std::from_chars(s.data(), end, n);
    // For 5.0 the integer read stops at the point, so the text is read again as a double; abc
    // fails both reads. A number too large for long long also comes here and is refused by the
    // 9.0e15 limit, which keeps the cast exact.
    if (ec != std::errc() || at != end) {
        double d = 0;
        auto [dat, dec] = std::from_chars(s.data(), end, d);
        if (dec != std::errc() || dat != end || !std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15)
            return false;
        n = static_cast<long long>(d);
    }
    return n >= Min && n <= Max;
}

template <double Min, double Max> bool Number(const std::string& s) {
    double d = 0;
    const char* end = s.data() + s.size();
    auto [at, ec] = std::from_chars(s.data(), end, d);
    // from_chars can read inf and nan, so isfinite is needed. Comparing at with end refuses
    // trailing text such as 5s. Both bounds are allowed values.
    return ec == std::errc() && at == end && std::isfinite(d) && d >= Min && d <= Max;
}

// Covers the whole unsigned 64-bit range, which the long long in Whole cannot hold. There is no
// second read as a double, so 5.0 is refused here.
bool Seed(const std::string& s) {
    uint64_t n = 0;
    const char* end = s.data() + s.size();
    auto [at, ec] = std::from_chars(s.data(), end, n);
    return !s.empty() && s[0] != '-' && ec == std::errc() && at == end;
}

// HOST or HOST:PORT: a name or an IPv4 address, or an IPv6 address in brackets. Nothing
// that would change the path of the addresses built from it.
bool Host(const std::string& s) {
    std::string host = s, port;
    if (!s.empty() && s[0] == '[') {
        const size_t close = s.find(']');
        if (close == std::string::npos || close == 1) return false;
        for (char c : s.substr(1, close - 1))
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
        if (close + 1 == s.size()) return true;
        if (s[close + 1] != ':') return false;
        // In [::1]:8080 the bracket closes at index 4, so the port starts at 6. A bare colon at
        // the end leaves the port empty, which the last test refuses.
        port = s.substr(close + 2);
    } else {
        // The first colon ends the name, so an IPv6 address without brackets is refused: ::1
        // leaves an empty host, and fe80::1 leaves the port text :1.
        const size_t colon = s.find(':');
        host = s.substr(0, colon);
        if (colon != std::string::npos) port = s.substr(colon + 1);
        if (host.empty() || host.size() > 253 || host.front() == '-' || host.front() == '.') return false;
        for (char c : host)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
        if (colon == std::string::npos) return true;
    }
    // The digits test is needed beside Whole, which would also take 80.0 or 8e1 as a port.
    return !port.empty() && port.size() <= 5 && port.find_first_not_of("0123456789") == std::string::npos &&
           Whole<1, 65535>(port);
}

// "" for none, else a file that can be read.
bool FileOrNone(const std::string& s) {
    if (s.empty()) return true;
    struct stat st;
    // stat follows links, so a link to a regular file passes, while a folder or a device does not.
    return stat(s.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(s.c_str(), R_OK) == 0;
}

// Leaves the decision to StorePageUrl, so the check follows its rules; an empty answer means the
// address was refused.
bool PageOrNone(const std::string& s) { return s.empty() || !StorePageUrl({s, ""}, "game").empty(); }

// A locale code ("tr_TR.UTF-8") or a language name ("Spanish").
bool Language(const std::string& s) {
    if (s.size() > 64) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.' && c != '-' && c != '@') return false;
    // The character test alone would let any plain word through, so LanguageFromLocale must know
    // it too.
    return s.empty() || LanguageFromLocale(s) != "Unknown";
}

bool Separator(const std::string& s) { return s == "," || s == "." || s == " " || s == "'"; }
bool DecimalMark(const std::string& s) { return s == "." || s == ","; }
bool Name(const std::string& s) { return !s.empty() && Printable(s); }
bool AnyText(const std::string& s) { return Printable(s); }
// The lengths 20 and 8 are repeated in the expected texts of kSettings; change them together.
bool PrivateKey(const std::string& s) { return AsciiAlnum(s, 20); }
bool StoreKey(const std::string& s) { return AsciiAlnum(s, 8); }
bool StartTime(const std::string& s) { return ParseDateTime(s).has_value(); }

// Ties a key to its test and to the words that follow "expected" in a message. The defaults let
// the row of an optional, single, open setting stop after expected.
struct Setting {
    const char* key;
    Check ok;
    const char* expected;
    bool required = false; ///< the game cannot run without it (the shipped defaults hold it)
    bool secret = false;   ///< its value is never shown
    size_t listSize = 0;   ///< a list of exactly this many texts, each passing ok
};

// CheckSettings takes the rows in this order, so of several bad values the earliest row is
// reported. A new setting needs a row here, or its key is refused as unknown. Nothing ties the
// expected text to the limits given to the test, so both must be edited.
const Setting kSettings[] = {
    {"prefs.privateKey", PrivateKey, "20 ASCII letters and digits", true, true},
    {"prefs.keys", StoreKey, "a list of 5 texts of 8 ASCII letters and digits", true, true, 5},
    {"leaderboard.host", Host, "HOST or HOST:PORT (a port from 1 to 65535)", true},
    {"leaderboard.caFile", FileOrNone, "\"\" or a file that can be read"},
    {"leaderboard.secret", AnyText, "a text of at most 256 printable characters", false, true},
    {"leaderboard.secretFile", FileOrNone, "\"\" or a file that can be read"},
    {"timeService.host", Host, "HOST or HOST:PORT (a port from 1 to 65535)", true},
    {"timeService.caFile", FileOrNone, "\"\" or a file that can be read"},
    {"http.caFile", FileOrNone, "\"\" or a file that can be read"},
    {"http.connectTimeoutSeconds", Whole<1, 300>, "a whole number from 1 to 300", true},
    {"http.timeoutSeconds", Whole<1, 600>, "a whole number from 1 to 600", true},
    {"http.maxBodyBytes", Whole<1024, 1073741824>, "a whole number from 1024 to 1073741824"},
    {"ads.appId", Name, "a text of 1 to 256 printable characters"},
    {"ads.rewardedUnitId", Name, "a text of 1 to 256 printable characters"},
    {"ads.videoSeconds", Number<0.5, 600.0>, "a number from 0.5 to 600", true},
    {"store.gamePage", PageOrNone, "\"\" or an https:// address without spaces"},
    {"store.otherGamePage", PageOrNone, "\"\" or an https:// address without spaces"},
    {"device.language", Language, "\"\", a language name or a locale code such as tr_TR"},
    {"device.thousandsSeparator", Separator, "one of \",\" \".\" \" \" \"'\"", true},
    {"device.decimalMark", DecimalMark, "\".\" or \",\"", true},
    {"headless.seed", Seed, "a whole number from 0 to 18446744073709551615"},
    {"headless.start", StartTime, "a date and time such as 2026-12-23T09:15:00Z"},
};

const Setting* Find(const std::string& key) {
    for (const Setting& s : kSettings)
        if (key == s.key) return &s;
    return nullptr;
}

// Notes in a settings file: "_comment", "http._note".
bool IsNote(const std::string& key) {
    const size_t dot = key.rfind('.');
    // Just the part after the last dot counts: http._note is tested at index 5, _comment at 0. An
    // empty key, or one ending in a dot, reads the string's closing null and is no note.
    return key[dot == std::string::npos ? 0 : dot + 1] == '_';
}

// A value as a message may show it: short, without control characters.
std::string Shown(const std::string& value) {
    std::string out;
    for (size_t i = 0; i < value.size() && i < 80; ++i) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        out += c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c);
    }
    return value.size() > 80 ? out + "..." : out;
}

// "--set key=value" or "file: key", then what is wrong. A secret's value is left out.
std::string Problem(const Config& config, const std::string& key, bool secret, const std::string& what) {
    const std::string source = config.Source(key);
    // With position 0, rfind is a starts-with test.
    const bool fromFlag = source.rfind("--set", 0) == 0;
    const bool single = !config.IsList(key);
    std::string at;
    if (fromFlag) at = "--set " + key + (secret ? "" : "=" + Shown(config.GetString(key)));
    else at = (source.empty() ? std::string("settings") : source) + ": " + key;
    std::string found;
    // A flag's value already stands in its key=value part, so what was found is added for other
    // sources alone.
    if (!fromFlag && !secret) found = single ? ", found \"" + Shown(config.GetString(key)) + "\"" : ", found a list";
    return at + ": " + what + found;
}

bool Valid(const Config& config, const Setting& s) {
    // A list given for a single value fails before its test runs, as does a single value given for
    // a list below.
    if (s.listSize == 0) return !config.IsList(s.key) && s.ok(config.GetString(s.key));
    if (!config.IsList(s.key)) return false;
    const std::vector<std::string> list = config.GetList(s.key);
    if (list.size() != s.listSize) return false;
    for (const std::string& v : list)
        if (!s.ok(v)) return false;
    return true;
}

} // namespace

// error must not be null: it is written without a test at the first failure, and left as it was on
// success.
bool CheckSettings(const Config& config, std::string* error) {
    // Unknown keys go first, so a misspelt key is named as it was typed before a required one is
    // reported missing.
    for (const std::string& key : config.Keys()) {
        if (Find(key) || IsNote(key)) continue;
        *error = Problem(config, key, false, "not a setting of this game");
        return false;
    }
    for (const Setting& s : kSettings) {
        if (!config.Has(s.key)) {
            if (!s.required) continue;
            *error = std::string("settings: ") + s.key + ": missing (expected " + s.expected + ")";
            return false;
        }
        if (!Valid(config, s)) {
            *error = Problem(config, s.key, s.secret, std::string("expected ") + s.expected);
            return false;
        }
    }
    // Both keys are required and have passed their own tests, so both values are present. Each
    // test accepts a comma and a point, so the two can still be equal, and 1,234 could then be
    // read two ways.
    const std::string separator = config.GetString("device.thousandsSeparator");
    if (separator == config.GetString("device.decimalMark")) {
        *error = Problem(config, "device.thousandsSeparator", false, "must differ from device.decimalMark");
        return false;
    }
    return true;
}

} // namespace ie
