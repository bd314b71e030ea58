// UTF-8 checks and the name cleaning.
#include "protocol/player_name.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace ie::protocol {
namespace {

// The length of the code point that starts with lead, in valid UTF-8.
size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    // Anything else is taken as a four-byte lead, even a stray continuation byte such as 0xBF, so
    // the answer means nothing on text that has not been validated.
    return 4;
}

// Strips the marker bits from each byte and joins the payloads, six bits per continuation byte: C3
// A9 gives (0x03 << 6) | 0x29 = 0xE9. The caller must already know that i + len lies within s. The
// cast through unsigned char keeps bytes from 0x80 up from being sign-extended.
uint32_t DecodeAt(std::string_view s, size_t i, size_t len) {
    const auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(s[i + k])); };
    switch (len) {
    case 1: return b(0);
    case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    default: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    }
}

// Takes decoded code points, not bytes: the second byte of C3 89 (U+00C9) is 0x89, which a
// bytewise test would mistake for a C1 control.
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

bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) { ++i; continue; }
        size_t len;
        uint32_t min;
        // min is the smallest code point that needs this length. C0 BB would decode to 0x3B, a ";"
        // in disguise, and is refused because 0x3B is below 0x80.
        if ((c >> 5) == 0x6) { len = 2; min = 0x80; }
        else if ((c >> 4) == 0xE) { len = 3; min = 0x800; }
        else if ((c >> 3) == 0x1E) { len = 4; min = 0x10000; }
        else return false;
        // Must come before the continuation loop and DecodeAt, which read s[i + 1] to s[i + len -
        // 1] without a bounds test.
        if (i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
        const uint32_t cp = DecodeAt(s, i, len);
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false; // overlong, range, surrogates
        i += len;
    }
    return true;
}

// Counts the bytes that are not continuation bytes (10xxxxxx), since each code point has exactly
// one such byte.
size_t CountCodePoints(std::string_view s) {
    size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) >> 6) != 0x2) ++n;
    return n;
}

std::string FirstCodePoints(std::string_view s, size_t n) {
    size_t i = 0, count = 0;
    // Steps by whole code points, so the cut cannot split one; an n beyond the end returns the
    // whole text.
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
    // Trimming runs on what was kept, so a removed character at the edge cannot shield a blank
    // behind it. For " a b " the marks hold offsets 0 to 4, first ends at 1 and last at 4, and the
    // result is the three bytes from offset 1: "a b".
    size_t first = 0, last = marks.size();
    while (first < last && marks[first].second) ++first;
    while (last > first && marks[last - 1].second) --last;
    if (first == last) return "";
    const size_t from = marks[first].first;
    const size_t to = last < marks.size() ? marks[last].first : kept.size();
    return kept.substr(from, to - from);
}

} // namespace ie::protocol
