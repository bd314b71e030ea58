// Choosing the language table and reading its texts.
#include "base/Lang.h"

#include "base/stored_keys.h"
#include "platform/services.h"

#include <iterator>

// Null until the first Get and again after ResetStatics. It points at one of the static tables in
// Of and owns nothing.
const Lang* Lang::currentLang = nullptr;

namespace {

// Built from the entry list itself, in list order, so a name's position is its LangId; Name and
// Find both depend on that.
constexpr std::string_view kNames[] = {
#define IE_LANG_NAME(name) #name,
    IE_LANG_ENTRIES(IE_LANG_NAME)
#undef IE_LANG_NAME
};
static_assert(std::size(kNames) == kLangEntryCount);

// Writes one to four bytes by the size of cp. U+0130 takes the two-byte branch: 0xC0 | 4 and 0x80
// | 0x30 give C4 B0.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The capital of one letter; letters without a simple capital stay as they are.
char32_t UpperLetter(char32_t cp, bool turkish) {
    if (cp >= 'a' && cp <= 'z') return (turkish && cp == 'i') ? char32_t{0x130} : cp - 32; // i -> İ
    if (cp == 0x131) return 'I';                                                         // ı -> I
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;  // à..þ, not ÷
    if (cp == 0xFF) return 0x178;                                  // ÿ
    // Latin Extended-A pairs (ğ, ş, ...): capital first, small second.
    if ((cp >= 0x100 && cp <= 0x12F) || (cp >= 0x132 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177))
        return (cp & 1) ? cp - 1 : cp;
    // In these ranges the capital is the odd one: ž (U+017E) becomes U+017D, while above ğ
    // (U+011F) becomes U+011E. The gaps at U+0138, U+0149 and U+0178 are letters outside the
    // pairing, which the parity rule would turn into a neighbour.
    if ((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E)) return (cp & 1) ? cp : cp - 1;
    if (cp >= 0x430 && cp <= 0x44F) return cp - 0x20; // а..я
    if (cp >= 0x450 && cp <= 0x45F) return cp - 0x50; // ѐ..џ, ё among them
    return cp;
}

} // namespace

Lang::Lang(Language language, std::span<const LangRow> rows) : language_(language) {
    // Rows are taken by position. Surplus rows are ignored, and a short list leaves the remaining
    // entries at their initial value.
    for (size_t i = 0; i < rows.size() && i < kLangEntryCount; ++i) texts_[i] = rows[i].text;
}

const Lang& Lang::Of(Language language) {
    // Each table is built on its first request and lives until the program ends, so pointers to it
    // stay valid. A value outside the four cases leaves the switch and gets English.
    switch (language) {
    case Language::Russian: {
        static const Lang table(Language::Russian, LangRowsRussian());
        return table;
    }
    case Language::Turkish: {
        static const Lang table(Language::Turkish, LangRowsTurkish());
        return table;
    }
    case Language::Spanish: {
        static const Lang table(Language::Spanish, LangRowsSpanish());
        return table;
    }
    case Language::English:
        break;
    }
    static const Lang table(Language::English, LangRowsEnglish());
    return table;
}

Language Lang::FromDeviceLanguage(std::string_view systemLanguage) {
    if (systemLanguage == "English") return Language::English;
    if (systemLanguage == "Russian") return Language::Russian;
    if (systemLanguage == "Spanish") return Language::Spanish;
    // Names are compared exactly, so any other text, including the empty one used when there is no
    // device, selects Turkish.
    return Language::Turkish;
}

const Lang& Lang::Get() {
    // Before the first-start set-up everything is English.
    if (keys::OyunailkGirismi.Get() == 0) {
        // Writes only on a difference, so repeated calls during the set-up do not write each time.
        if (keys::Dilimiz.Get() != 1) keys::Dilimiz.Set(1);
        currentLang = &Of(Language::English);
        return *currentLang;
    }
    const int stored = keys::Dilimiz.Get();
    // The stored number is cast straight to Language, so the enum's values must stay 1 to 4 with
    // their present meaning, or saved choices would change language.
    if (stored >= 1 && stored <= 4) {
        currentLang = &Of(static_cast<Language>(stored));
    } else if (stored == 0) {
        const ie::IDevice* device = ie::services().device;
        const Language chosen = FromDeviceLanguage(device ? device->SystemLanguage() : std::string());
        currentLang = &Of(chosen);
        // Storing the choice makes the next call take the 1 to 4 branch, so the device is asked
        // only while the stored value is 0.
        keys::Dilimiz.Set(static_cast<int>(chosen));
    }
    // A stored value outside 0..4 keeps the earlier table; with none chosen yet, English
    // rather than no table at all.
    if (currentLang == nullptr) currentLang = &Of(Language::English);
    return *currentLang;
}

// Drops only the choice; the tables already built remain, and the next Get chooses again.
void Lang::ResetStatics() { currentLang = nullptr; }

std::string_view Lang::Name(LangId id) {
    const auto i = static_cast<size_t>(id);
    return i < kLangEntryCount ? kNames[i] : std::string_view();
}

std::optional<LangId> Lang::Find(std::string_view name) {
    // A linear scan with exact comparison, so each lookup may walk the whole list; an unknown name
    // gives nullopt.
    for (size_t i = 0; i < kLangEntryCount; ++i) {
        if (kNames[i] == name) return static_cast<LangId>(i);
    }
    return std::nullopt;
}

std::string Lang::Upper(const std::string& utf8) const {
    const bool turkish = language_ == Language::Turkish;
    std::string out;
    // The result can outgrow the input, since a Turkish i of one byte becomes a two-byte İ. The
    // spare 4 bytes only save a reallocation; longer growth still works.
    out.reserve(utf8.size() + 4);
    size_t i = 0;
    while (i < utf8.size()) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        size_t len = 1;
        char32_t cp = b0;
        if (b0 >= 0xC0 && b0 < 0xE0) {
            len = 2;
            cp = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 < 0xF0) {
            len = 3;
            cp = b0 & 0x0F;
        } else if (b0 >= 0xF0 && b0 < 0xF8) {
            len = 4;
            cp = b0 & 0x07;
        } else if (b0 >= 0x80) {
            len = 0; // a stray continuation or invalid byte: copied as it is
        }
        // A sequence cut off by the end of the text is invalid, and this test keeps the loop below
        // from reading past it.
        bool valid = len > 0 && i + len <= utf8.size();
        for (size_t k = 1; valid && k < len; ++k) {
            const auto b = static_cast<unsigned char>(utf8[i + k]);
            if ((b & 0xC0) != 0x80) valid = false;
            else cp = (cp << 6) | (b & 0x3F);
        }
        // Only the first byte is copied, so the next one is decoded afresh: in C4 61 the C4 stays
        // and the 61 still becomes 'A'.
        if (!valid) {
            out.push_back(utf8[i]);
            ++i;
            continue;
        }
        // For ğ, C4 9F decodes to (4 << 6) | 0x1F = U+011F, is raised to U+011E and written as C4
        // 9E.
        AppendUtf8(out, UpperLetter(cp, turkish));
        i += len;
    }
    return out;
}
