/*
 * Converts money and 64-bit counters to and from the decimal text kept in EncryptedPlayerPrefs.
 * Reading trims the text, then accepts it only if the whole of it is a number, so damaged text
 * gives 0 and not a partial value.
 */
#include "base/game_state.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "base/EncryptedPlayerPrefs.h"
#include "platform/field_registry.h"

namespace {

// Texts we wrote have no spaces, but an older save or an editor may have left some.
std::string_view Trimmed(const std::string& text) {
    std::string_view s(text);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    // std::from_chars rejects a leading plus, so "+5" becomes "5"; "+-5" keeps its plus and
    // therefore reads as 0.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    return s;
}

} // namespace

double ParseMoneyText(const std::string& text) {
    std::string_view s = Trimmed(text);
    double v = 0.0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end pointer check turns "12abc" into 0 instead of 12, and isfinite is needed because
    // from_chars accepts "inf" and "nan".
    if (s.empty() || res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(v)) return 0.0;
    return v;
}

int64_t ParseInt64Text(const std::string& text) {
    std::string_view s = Trimmed(text);
    int64_t v = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || res.ec != std::errc() || res.ptr != s.data() + s.size()) return 0;
    return v;
}

double ReadMoney(const std::string& key) { return ParseMoneyText(EncryptedPlayerPrefs::GetString(key)); }

bool ReadStoredMoney(const std::string& key, double* value) {
    const std::string text = EncryptedPlayerPrefs::GetString(key);
    *value = ParseMoneyText(text);
    // Tests the text and not the number, so a stored "0" still counts as present.
    return !text.empty();
}

void WriteMoney(const std::string& key, double value) { EncryptedPlayerPrefs::SetString(key, ie::FormatNumber(value)); }

int64_t ReadInt64(const std::string& key) { return ParseInt64Text(EncryptedPlayerPrefs::GetString(key)); }

void WriteInt64(const std::string& key, int64_t value) { EncryptedPlayerPrefs::SetString(key, std::to_string(value)); }
