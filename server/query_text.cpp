// Text handling of the score service.
#include "query_text.h"

#include <limits>

namespace ies {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes one code point at text[i] of valid UTF-8; returns its length.
size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    return 4;
}

uint32_t DecodeAt(std::string_view s, size_t i, size_t len) {
    const auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(s[i + k])); };
    switch (len) {
    case 1: return b(0);
    case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    default: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    }
}

bool IsRemovedFromName(uint32_t cp) {
    if (cp == ';') return true;
    if (cp < 0x20 || cp == 0x7F) return true;            // C0 controls, DEL
    if (cp >= 0x80 && cp <= 0x9F) return true;           // C1 controls
    if (cp >= 0x202A && cp <= 0x202E) return true;       // bidi embeddings and overrides
    if (cp >= 0x2066 && cp <= 0x2069) return true;       // bidi isolates
    if (cp == 0x200E || cp == 0x200F || cp == 0x061C) return true; // direction marks
    return false;
}

bool IsTrimmedBlank(uint32_t cp) { return cp == ' ' || cp == 0xA0 || cp == 0x3000; }

} // namespace

std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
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
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string_view::npos) end = query.size();
        const std::string_view pair = query.substr(start, end - start);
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

bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) { ++i; continue; }
        size_t len;
        uint32_t min;
        if ((c >> 5) == 0x6) { len = 2; min = 0x80; }
        else if ((c >> 4) == 0xE) { len = 3; min = 0x800; }
        else if ((c >> 3) == 0x1E) { len = 4; min = 0x10000; }
        else return false;
        if (i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
        const uint32_t cp = DecodeAt(s, i, len);
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false; // overlong, range, surrogates
        i += len;
    }
    return true;
}

size_t CountCodePoints(std::string_view s) {
    size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) >> 6) != 0x2) ++n;
    return n;
}

std::string FirstCodePoints(std::string_view s, size_t n) {
    size_t i = 0, count = 0;
    while (i < s.size() && count < n) {
        i += Utf8Length(static_cast<unsigned char>(s[i]));
        ++count;
    }
    return std::string(s.substr(0, i < s.size() ? i : s.size()));
}

std::string CleanName(std::string_view s) {
    std::string kept;
    kept.reserve(s.size());
    std::vector<std::pair<size_t, bool>> marks; // (byte offset in kept, is blank) per code point
    for (size_t i = 0; i < s.size();) {
        const size_t len = Utf8Length(static_cast<unsigned char>(s[i]));
        if (i + len > s.size()) break; // not valid UTF-8: callers check first
        const uint32_t cp = DecodeAt(s, i, len);
        if (!IsRemovedFromName(cp)) {
            marks.push_back({kept.size(), IsTrimmedBlank(cp)});
            kept.append(s.substr(i, len));
        }
        i += len;
    }
    size_t first = 0, last = marks.size();
    while (first < last && marks[first].second) ++first;
    while (last > first && marks[last - 1].second) --last;
    if (first == last) return "";
    const size_t from = marks[first].first;
    const size_t to = last < marks.size() ? marks[last].first : kept.size();
    return kept.substr(from, to - from);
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

std::string DottedNumber(uint64_t value) {
    const std::string digits = std::to_string(value);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back('.');
        out.push_back(digits[i]);
    }
    return out;
}

std::string ScoreDisplayText(int64_t r) {
    if (r < 0) return "";
    const std::string dotted = DottedNumber(static_cast<uint64_t>(r));
    // Tested in this order; the last that applies wins.
    std::string text = dotted;
    if (r > 1000000LL) text = dotted.substr(0, 5) + "*Million";
    if (r > 1000000000LL) text = dotted.substr(0, 5) + "*Billion";
    if (r > 1000000000000LL) text = dotted.substr(0, 5) + "*Trillion";
    return text;
}

std::string LoggableText(std::string_view text, size_t maxBytes) {
    std::string out;
    for (char c : text) {
        if (out.size() >= maxBytes) { out += "..."; break; }
        const unsigned char u = static_cast<unsigned char>(c);
        out.push_back(u >= 0x20 && u < 0x7F ? c : '?');
    }
    return out;
}

bool EqualConstantTime(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace ies
