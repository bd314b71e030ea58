// Device facts: language from settings or locale, separators, aspect ratio, keep-awake.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/device.h"

namespace ie {
namespace {

// Checks what SystemDevice reports from its options, from the locale variables and from values set
// at run time. Language goes from an explicit option, or else an environment variable, through the
// locale table. Tests that touch the environment hold a LocaleEnv, so the machine's own settings
// neither affect them nor are lost.
TEST(Device, LanguageFromLocaleTable) {
    struct Case {
        const char* locale;
        const char* language;
    } cases[] = {
        {"en_US.UTF-8", "English"}, {"ru_RU.UTF-8", "Russian"}, {"tr_TR", "Turkish"},
        {"es_ES.UTF-8@euro", "Spanish"}, {"es", "Spanish"}, {"de_DE.UTF-8", "German"},
        {"pt_BR", "Portuguese"}, {"C", "English"}, {"C.UTF-8", "English"}, {"POSIX", "English"},
        {"", "English"}, {"xx_YY", "Unknown"}, {"Spanish", "Spanish"}, {"German", "German"},
        {"RU", "Russian"},
    };
    // Region, encoding and modifier do not change the answer. An empty locale means English, while
    // an unlisted code gives "Unknown".
    for (const Case& c : cases) EXPECT_EQ(LanguageFromLocale(c.locale), c.language) << c.locale;
}

// Sets locale variables for one test and puts the old values back.
class LocaleEnv {
public:
    LocaleEnv() {
        // All three variables are cleared, so a test begins with no locale whatever the machine
        // uses.
        for (const char* n : kNames) {
            const char* v = std::getenv(n);
            // An optional keeps "not set" apart from "set to empty", so the destructor knows
            // whether to set or unset.
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(n);
        }
    }
    ~LocaleEnv() {
        // Entry i belongs to kNames[i], because the constructor saved them in that order.
        for (size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i]) setenv(kNames[i], saved_[i]->c_str(), 1);
            else unsetenv(kNames[i]);
        }
    }
    void Set(const char* name, const char* value) { setenv(name, value, 1); }

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

TEST(Device, LanguagePrecedence) {
    LocaleEnv env;
    // Variables are added from weakest to strongest and the earlier ones stay set, so each new
    // answer shows one overriding another.
    env.Set("LANG", "tr_TR.UTF-8");
    EXPECT_EQ(SystemDevice().SystemLanguage(), "Turkish");
    env.Set("LC_MESSAGES", "es_ES.UTF-8");
    EXPECT_EQ(SystemDevice().SystemLanguage(), "Spanish");
    env.Set("LC_ALL", "ru_RU.UTF-8");
    EXPECT_EQ(SystemDevice().SystemLanguage(), "Russian");
    DeviceOptions o;
    o.language = "English"; // the setting beats the environment
    EXPECT_EQ(SystemDevice(o).SystemLanguage(), "English");
}

TEST(Device, SeparatorsAspectAndKeepAwake) {
    DeviceOptions o;
    o.thousandsSeparator = ".";
    o.decimalMark = ",";
    SystemDevice d(o);
    EXPECT_EQ(d.ThousandsSeparator(), '.');
    EXPECT_EQ(d.DecimalMark(), ',');
    // An empty string cannot supply a character, so each mark falls back to its default.
    DeviceOptions empty;
    empty.thousandsSeparator = "";
    empty.decimalMark = "";
    SystemDevice defaults(empty);
    EXPECT_EQ(defaults.ThousandsSeparator(), ',');
    EXPECT_EQ(defaults.DecimalMark(), '.');

    // 0.5625 is 9 / 16, the value held before any size is reported.
    EXPECT_FLOAT_EQ(d.AspectRatio(), 0.5625f);
    d.SetAspectRatio(2.1f);
    d.SetAspectRatio(0.0f);   // a minimised window reports 0 height or width: ignored
    d.SetAspectRatio(-1.0f);
    EXPECT_FLOAT_EQ(d.AspectRatio(), 2.1f);

    d.KeepScreenAwake(true); // no hook yet: only remembered
    EXPECT_TRUE(d.ScreenKeptAwake());
    std::vector<bool> calls;
    // Installing the hook does not replay the remembered state: the list below holds just the two
    // later calls.
    d.SetKeepAwakeHook([&](bool on) { calls.push_back(on); });
    d.KeepScreenAwake(false);
    d.KeepScreenAwake(true);
    EXPECT_EQ(calls, (std::vector<bool>{false, true}));
    EXPECT_TRUE(d.ScreenKeptAwake());
}

} // namespace
} // namespace ie
