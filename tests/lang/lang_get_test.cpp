// Which table Lang::Get picks: the first start, the stored choice and the device language.
#include <gtest/gtest.h>

#include <string>

#include "base/EncryptedPlayerPrefs.h"
#include "base/Lang.h"
#include "base/content_words.h"
#include "base/local_texts.h"
#include "prefs/prefs_fixture.h"

namespace {

// Checks how Lang::Get picks a table from two stored numbers and the device language. Until
// OyunailkGirismi is set the answer is English and Dilimiz is overwritten with 1; after that
// Dilimiz decides, and a missing one is filled in from the device. Lang::currentLang remembers the
// last table and serves as the fallback for odd numbers, so the fixture resets it around each
// test. FakeDevice takes the device's place in the services, where only its language matters here.
// The last tests cover a screen's own small table and four-language texts read from content files.
class FakeDevice : public ie::IDevice {
public:
    std::string language = "English";
    std::string SystemLanguage() const override { return language; }
    float AspectRatio() const override { return 0.5625f; }
    void KeepScreenAwake(bool) override {}
    bool ScreenKeptAwake() const override { return false; }
    char ThousandsSeparator() const override { return ','; }
    char DecimalMark() const override { return '.'; }
};

class LangGetTest : public prefs_test::PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        // The services hold the address of the fixture's own member, so a test changes the device
        // just by assigning device.language.
        ie::services().device = &device;
        // Without this a table left by an earlier test could answer for an odd stored number, and
        // the test that starts with no earlier table would depend on the order of the run.
        Lang::ResetStatics();
    }
    void TearDown() override {
        Lang::ResetStatics();
        PrefsTest::TearDown();
    }
    // From here on Get honours Dilimiz. A test that leaves this out is testing the first start.
    static void FirstStartDone() { EncryptedPlayerPrefs::SetInt("OyunailkGirismi", 1); }
    // The default 0 means no choice, as the languages are numbered from 1 to 4.
    static int StoredLanguage() { return EncryptedPlayerPrefs::GetInt("Dilimiz", 0); }

    FakeDevice device;
};

TEST_F(LangGetTest, FreshInstallIsEnglishWhateverTheDevice) {
    device.language = "Russian";
    EXPECT_EQ(Lang::currentLang, nullptr);
    const Lang& table = Lang::Get();
    EXPECT_EQ(table.language(), Language::English);
    EXPECT_EQ(Lang::currentLang, &table);
    EXPECT_EQ(StoredLanguage(), 1);
    // The set-up then runs; the stored choice keeps it English.
    FirstStartDone();
    EXPECT_EQ(Lang::Get().language(), Language::English);
    EXPECT_EQ(Lang::Get().Bildirim7(), "Need more money!!");
}

TEST_F(LangGetTest, BeforeTheSetUpAnEarlierChoiceIsOverwritten) {
    EncryptedPlayerPrefs::SetInt("Dilimiz", 3);
    // Turkish was stored, yet the first start wins and writes 1 over the 3.
    EXPECT_EQ(Lang::Get().language(), Language::English);
    EXPECT_EQ(StoredLanguage(), 1);
}

TEST_F(LangGetTest, MissingChoicePicksTheDeviceLanguageAndStoresIt) {
    struct Case {
        const char* device;
        Language expected;
    };
    const Case cases[] = {
        {"English", Language::English}, {"Russian", Language::Russian}, {"Spanish", Language::Spanish},
        {"Turkish", Language::Turkish}, {"German", Language::Turkish},  {"Unknown", Language::Turkish},
        {"", Language::Turkish},
    };
    for (const Case& c : cases) {
        FirstStartDone();
        // The previous case stored its pick, so the key has to go before the device is asked
        // again. currentLang still holds that earlier table, which shows that a missing choice
        // does not fall back on it.
        EncryptedPlayerPrefs::DeleteKey("Dilimiz");
        device.language = c.device;
        EXPECT_EQ(Lang::Get().language(), c.expected) << c.device;
        // The enum values are the stored numbers themselves, so renumbering Language would change
        // what saved choices mean.
        EXPECT_EQ(StoredLanguage(), static_cast<int>(c.expected)) << c.device;
        // Once stored, a device change no longer matters.
        device.language = "Russian";
        EXPECT_EQ(Lang::Get().language(), c.expected) << c.device;
    }
}

TEST_F(LangGetTest, NoDeviceCountsAsAnotherLanguage) {
    FirstStartDone();
    ie::services().device = nullptr;
    // With no device to ask, the result is the same as for a language without a table, such as
    // German.
    EXPECT_EQ(Lang::Get().language(), Language::Turkish);
    EXPECT_EQ(StoredLanguage(), 3);
}

TEST_F(LangGetTest, StoredNumbersPickTheirTables) {
    FirstStartDone();
    const std::pair<int, Language> numbers[] = {
        {1, Language::English}, {2, Language::Russian}, {3, Language::Turkish}, {4, Language::Spanish}};
    for (const auto& [n, language] : numbers) {
        EncryptedPlayerPrefs::SetInt("Dilimiz", n);
        EXPECT_EQ(Lang::Get().language(), language) << n;
        EXPECT_EQ(Lang::Get().number(), n);
        EXPECT_EQ(Lang::currentLang, &Lang::Of(language));
    }
}

TEST_F(LangGetTest, SwitchingTheSettingChangesTheNextText) {
    FirstStartDone();
    EncryptedPlayerPrefs::SetInt("Dilimiz", 1);
    EXPECT_EQ(Lang::Get().Bildirim7(), "Need more money!!");
    EncryptedPlayerPrefs::SetInt("Dilimiz", 3);
    EXPECT_EQ(Lang::Get().Bildirim7(), "Daha çok para lazım!!");
    // Covers a second text, so a switch that reached only one entry would be caught.
    EXPECT_EQ(Lang::Get().Bildirim9(), Lang::Of(Language::Turkish).Bildirim9());
}

TEST_F(LangGetTest, OutOfRangeValueKeepsTheEarlierTable) {
    FirstStartDone();
    EncryptedPlayerPrefs::SetInt("Dilimiz", 4);
    EXPECT_EQ(Lang::Get().language(), Language::Spanish);
    // None of these is a language number. Spanish stays because the call above left it in
    // currentLang, and the bad number is not repaired.
    for (int odd : {5, 7, -1, 1000}) {
        EncryptedPlayerPrefs::SetInt("Dilimiz", odd);
        EXPECT_EQ(Lang::Get().language(), Language::Spanish) << odd;
        EXPECT_EQ(StoredLanguage(), odd) << "an odd value is left as it is";
    }
}

TEST_F(LangGetTest, OutOfRangeValueWithNoEarlierTableGivesEnglish) {
    FirstStartDone();
    EncryptedPlayerPrefs::SetInt("Dilimiz", 9);
    const Lang& table = Lang::Get();
    EXPECT_EQ(table.language(), Language::English);
    EXPECT_EQ(Lang::currentLang, &table);
}

TEST_F(LangGetTest, EditedChoiceReadsAsNotChosen) {
    FirstStartDone();
    // Written behind the checked store's back, so its digest is missing.
    store.SetInt("Dilimiz", 2);
    device.language = "Spanish";
    // The raw 2 would have meant Russian. Getting Spanish shows that the number was rejected and
    // the device asked; the pick is then stored as 4.
    EXPECT_EQ(Lang::Get().language(), Language::Spanish);
    EXPECT_EQ(StoredLanguage(), 4);
}

} // namespace

namespace {
// The enumerators index kDoorTexts, so their order must match its rows: Closed is 1 and reads the
// second row.
enum class DoorText { Open, Closed };
// Columns follow the language numbers: English, Russian, Turkish, Spanish. The table is a template
// argument, so it needs static storage and cannot move into a test body.
constexpr TextRow kDoorTexts[] = {
    {"Open", "Открыто", "Açık", "Abierto"},
    {"Closed", "Закрыто", "Kapalı", "Cerrado"},
};
} // namespace

// A screen's own small table: picked by enum id or index, in a given or the player's
// language; a bound text follows a change of the setting.
TEST_F(LangGetTest, LocalTextsFollowTheChosenLanguage) {
    struct Case {
        int language;
        const char* closed;
    };
    // Numbers outside 1 to 4 give English here, unlike Lang::Get, which keeps the earlier table.
    const Case cases[] = {{1, "Closed"}, {2, "Закрыто"}, {3, "Kapalı"}, {4, "Cerrado"}, {0, "Closed"}, {9, "Closed"}};
    for (const Case& c : cases) {
        EXPECT_EQ(LocalText<kDoorTexts>(DoorText::Closed, c.language), c.closed) << c.language;
        EXPECT_EQ(LocalText<kDoorTexts>(1, c.language), c.closed) << "by index, " << c.language;
    }
    // Compares addresses: the id and the index must lead to the same stored string, not to equal
    // copies.
    EXPECT_EQ(&LocalText<kDoorTexts>(DoorText::Open, 3), &LocalText<kDoorTexts>(size_t{0}, 3)) << "one table";
    EXPECT_EQ(LocalText<kDoorTexts>(2, 1), "") << "past the table";
    EXPECT_EQ(LocalText<kDoorTexts>(-1, 1), "") << "before the table";

    FirstStartDone();
    EncryptedPlayerPrefs::SetInt("Dilimiz", 2);
    EXPECT_EQ(LocalText<kDoorTexts>(DoorText::Open), "Открыто");
    // Only the row is bound. The language is looked up at each call, so the same object gives
    // Russian now and Spanish after the setting changes.
    const auto bound = LocalTextFn<kDoorTexts>(DoorText::Open);
    EXPECT_EQ(bound(), "Открыто");
    EncryptedPlayerPrefs::SetInt("Dilimiz", 4);
    EXPECT_EQ(bound(), "Abierto");
}

// A four-language text in a content file: every language must be there.
TEST(ContentWords, ReadsFourLanguagesOrNamesTheMissingOne) {
    struct Case {
        const char* json;
        const char* error; ///< "" when it reads
    };
    const Case cases[] = {
        {R"({"name": {"en": "Hotel", "ru": "Отель", "tr": "Otel", "es": "Hotel"}})", ""},
        {R"({"name": {"en": "Hotel", "ru": "Отель", "es": "Hotel"}})", "city.json: name.tr: missing"},
        {R"({"name": {"en": "Hotel", "ru": "", "tr": "Otel", "es": "Hotel"}})", "city.json: name.ru: must not be empty"},
        {R"({"name": "Hotel"})", "city.json: name: expected an object"},
        {R"({})", "city.json: name: missing"},
    };
    for (const Case& c : cases) {
        // A new file for each case, so an error from one cannot show up in the next.
        ie::ContentFile file;
        ASSERT_TRUE(file.LoadText(c.json, "city.json"));
        const LocalWords words = ReadLocalWords(file, file.root(), "name");
        if (*c.error == '\0') {
            EXPECT_TRUE(file.ok()) << file.error();
            EXPECT_EQ(InLanguage(words, 2), "Отель");
            EXPECT_EQ(InLanguage(words, 3), "Otel");
        } else {
            // rfind with position 0 is a starts-with test: it gives 0 only when the message begins
            // with the expected text, and whatever follows is left free.
            EXPECT_EQ(file.error().rfind(c.error, 0), 0u) << c.json << " gave " << file.error();
        }
    }
}
