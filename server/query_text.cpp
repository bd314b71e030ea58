// Text handling of the score service.
#include "query_text.h"

#include <limits>

namespace ies {
namespace {

// Turns outside text into checked values and back into text fit for a page or a log. ParseQuery
// splits the raw query first and decodes each part through PercentDecode and this digit lookup, so
// an escaped "&" or "=" stays data. Bad input is refused rather than repaired, except for log
// text, where odd bytes are replaced.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // Both digits must be present: "%4" is refused, while "%41" gives 4 * 16 + 1 = 65, the
            // letter A.
            if (i + 2 >= text.size()) return std::nullopt;
            const int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else if (c == '+') {
            out.push_back(' ');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

bool ParseQuery(std::string_view query, size_t maxParams, std::vector<QueryParam>* out, std::string* why) {
    out->clear();
    if (query.empty()) return true;
    size_t start = 0;
    // The "<=" lets a trailing "&" count as one more, empty pair, so "a=1&" is refused as
    // malformed.
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string_view::npos) end = query.size();
        const std::string_view pair = query.substr(start, end - start);
        // Only the first "=" splits, so "a=b=c" gives key "a" and value "b=c".
        const size_t eq = pair.find('=');
        if (eq == std::string_view::npos || eq == 0) {
            *why = "malformed query pair";
            return false;
        }
        auto key = PercentDecode(pair.substr(0, eq));
        auto value = PercentDecode(pair.substr(eq + 1));
        if (!key || !value || key->empty()) {
            *why = "bad escape in query";
            return false;
        }
        // Compares decoded keys, so "a=1&%61=2" counts as a repeat.
        for (const QueryParam& p : *out) {
            if (p.key == *key) {
                *why = "parameter given twice: " + LoggableText(*key, 32);
                return false;
            }
        }
        if (out->size() >= maxParams) {
            *why = "too many parameters";
            return false;
        }
        out->push_back({std::move(*key), std::move(*value)});
        if (end == query.size()) break;
        start = end + 1;
    }
    return true;
}

std::string HtmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

std::optional<int64_t> ParseCanonicalInt64(std::string_view text) {
    // The largest int64_t has 19 digits, so longer text can't fit. The bound also keeps the
    // unsigned sum from wrapping, and the check after the loop refuses 19-digit values above the
    // maximum.
    if (text.empty() || text.size() > 19) return std::nullopt;
    if (text.size() > 1 && text[0] == '0') return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0'); // 19 digits fit in 64 unsigned bits
    }
    if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(value);
}

std::string LoggableText(std::string_view text, size_t maxBytes) {
    std::string out;
    for (char c : text) {
        // Checked before adding a byte, so text of exactly maxBytes gets no dots; the dots come on
        // top of the limit.
        if (out.size() >= maxBytes) { out += "..."; break; }
        const unsigned char u = static_cast<unsigned char>(c);
        out.push_back(u >= 0x20 && u < 0x7F ? c : '?');
    }
    return out;
}

bool EqualConstantTime(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    // Collects differences without stopping early, so the time doesn't show where the first
    // mismatch is.
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace ies
