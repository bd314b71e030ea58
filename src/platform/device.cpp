// System device facts from settings and the locale environment.
#include "platform/device.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace ie {

namespace {

// A row of the table that LanguageFromLocale scans from the top. Codes are stored in lower case
// because the lookup lowers its input before comparing.
struct LanguageName {
    const char* code;
    const char* name;
};

// ISO 639-1 codes of languages a player is likely to have; anything else is "Unknown".
constexpr LanguageName kLanguages[] = {
    {"en", "English"},    {"ru", "Russian"},   {"tr", "Turkish"},    {"es", "Spanish"},
    {"de", "German"},     {"fr", "French"},    {"it", "Italian"},    {"pt", "Portuguese"},
    {"nl", "Dutch"},      {"pl", "Polish"},    {"uk", "Ukrainian"},  {"be", "Belarusian"},
    {"cs", "Czech"},      {"sk", "Slovak"},    {"hu", "Hungarian"},  {"ro", "Romanian"},
    {"bg", "Bulgarian"},  {"el", "Greek"},     {"sv", "Swedish"},    {"no", "Norwegian"},
    {"nb", "Norwegian"},  {"da", "Danish"},    {"fi", "Finnish"},    {"et", "Estonian"},
    {"lv", "Latvian"},    {"lt", "Lithuanian"}, {"is", "Icelandic"}, {"ca", "Catalan"},
    {"eu", "Basque"},     {"ar", "Arabic"},    {"he", "Hebrew"},     {"fa", "Persian"},
    {"hi", "Hindi"},      {"th", "Thai"},      {"vi", "Vietnamese"}, {"id", "Indonesian"},
    {"ms", "Malay"},      {"zh", "Chinese"},   {"ja", "Japanese"},   {"ko", "Korean"},
    {"af", "Afrikaans"},  {"sr", "Serbian"},   {"sl", "Slovenian"},  {"hr", "Croatian"},
};

// Plain ASCII range tests, so the result does not depend on the C locale in force.
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A variable that is set but empty counts as unset, so the search goes on to the next name. The
// returned pointer belongs to the environment and should be copied promptly.
const char* FirstSet(std::initializer_list<const char*> names) {
    for (const char* n : names) {
        const char* v = std::getenv(n);
        if (v && *v) return v;
    }
    return nullptr;
}

} // namespace

std::string LanguageFromLocale(const std::string& locale) {
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return "English";
    // The language code ends at the territory, codeset or modifier: ll[_TT][.codeset][@mod].
    const size_t end = locale.find_first_of("_.@-");
    // Without a delimiter end is npos and head is the whole text: "tr" stays "tr", while
    // "ru_RU.UTF-8" gives "ru".
    const std::string head = locale.substr(0, end);
    bool looksLikeCode = head.size() == 2 || head.size() == 3;
    for (char c : head)
        if (!IsLower(Lower(c))) looksLikeCode = false;
    // The whole input goes back, not head, with its case untouched. "Spanish" has seven letters,
    // so it fails the length test.
    if (!looksLikeCode) return locale; // already a name
    std::string code;
    for (char c : head) code += Lower(c);
    for (const auto& l : kLanguages)
        if (code == l.code) return l.name;
    // Three-letter codes end here too, since the table holds two-letter ones: "fil_PH" gives "fil"
    // and then "Unknown".
    return "Unknown";
}

SystemDevice::SystemDevice(DeviceOptions options) {
    if (!options.language.empty())
        language_ = LanguageFromLocale(options.language);
    else {
        // With none of the three set, the null becomes an empty string, which reads as English.
        const char* env = FirstSet({"LC_ALL", "LC_MESSAGES", "LANG"});
        language_ = LanguageFromLocale(env ? env : "");
    }
    if (!options.thousandsSeparator.empty()) thousands_ = options.thousandsSeparator[0];
    if (!options.decimalMark.empty()) decimal_ = options.decimalMark[0];
}

// The state is recorded even with no hook installed, and a repeated call with the same value still
// reaches the hook.
void SystemDevice::KeepScreenAwake(bool on) {
    awake_ = on;
    if (hook_) hook_(on);
}

// NaN, infinity, zero and negative ratios leave the last good value in place.
void SystemDevice::SetAspectRatio(float widthOverHeight) {
    if (std::isfinite(widthOverHeight) && widthOverHeight > 0.0f) aspect_ = widthOverHeight;
}

} // namespace ie
