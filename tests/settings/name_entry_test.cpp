// The first-visit name entry: the length rule, what confirming stores, the language.
#include "core/GameManager.h"
#include "settings/settings_fixture.h"
#include "ui/MenuSettings.h"
#include "ui/NameSettingS.h"

namespace settings_test {
namespace {

// The rule trims the ends and then counts code points, accepting three or more. Counting bytes
// would wrongly accept "Çğ" with four and "日本" with six, while three emoji pass as three code
// points in twelve bytes.
TEST(NameRule, MoreThanTwoCharactersCountedAsLettersNotBytes) {
    const struct {
        const char* typed;
        bool ok;
        const char* stored;
    } cases[] = {
        {"", false, ""},
        {"ab", false, "ab"},
        {"abc", true, "abc"},
        {"  ab  ", false, "ab"},          // spaces around do not count
        {"a b", true, "a b"},             // inside they do
        {"Çğ", false, "Çğ"},              // two letters, four bytes
        {"Şük", true, "Şük"},
        {"Юля", true, "Юля"},
        {"日本", false, "日本"},
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", true, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"},
        {"   ", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Acceptable gets the raw text and must trim by itself: "  ab  " is six characters long
        // but only two count. CleanName only trims, so it returns text that is too short as well.
        EXPECT_EQ(NameSettingS::Acceptable(c.typed), c.ok);
        EXPECT_EQ(NameSettingS::CleanName(c.typed), c.stored);
    }
}

class NameEntryTest : public SettingsTest {
protected:
    // A new player in the office, the first-start set-up done.
    NameSettingS* FirstVisit() {
        Boot();
        // Set after the boot, so the boot itself still runs with the save of a new player.
        EncryptedPlayerPrefs::SetInt("OyunailkGirismi", 1); // whatever the level controller did
        ie::Node* entry = engine->Find("SetNameUi");
        EXPECT_NE(entry, nullptr) << "the name entry is shown on the first visit";
        return entry ? entry->GetBehaviour<NameSettingS>() : nullptr;
    }

    // Replaces the whole text instead of adding to it, so typing "Al" after "Ali" leaves two
    // letters. Focus is taken away and one frame runs, so that the confirm button has caught up
    // before a test reads it.
    void Type(NameSettingS* entry, const std::string& text) {
        engine->Focus(entry->input);
        entry->input->SetText(text);
        engine->Focus(nullptr);
        Frames(1);
    }
};

TEST_F(NameEntryTest, TwoCharactersCannotBeConfirmedThreeCan) {
    NameSettingS* entry = FirstVisit();
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->confirm->interactable);
    Type(entry, "Al");
    EXPECT_FALSE(entry->confirm->interactable);
    std::string why;
    // A button that is not interactable refuses the tap, so this never reaches SetName; the direct
    // call below tests the second guard.
    EXPECT_FALSE(engine->Tap(entry->confirm->node, &why));
    entry->SetName(); // even called directly it refuses
    Frames(2);
    EXPECT_FALSE(EncryptedPlayerPrefs::HasKey("PlayerName"));
    EXPECT_EQ(GameManager::isim_Girilmismi, 0);

    Type(entry, "Ali");
    EXPECT_TRUE(entry->confirm->interactable);
    // The button has to follow the text in both directions; once enabled it must not stay so for a
    // name that became too short.
    Type(entry, "Al"); // and back
    EXPECT_FALSE(entry->confirm->interactable);
}

TEST_F(NameEntryTest, ConfirmingStoresNameFlagAndLanguageAndReloadsTheOffice) {
    NameSettingS* entry = FirstVisit();
    ASSERT_NE(entry, nullptr);
    Type(entry, "  Deniz ");
    // The stored language number is the row plus one, as rows count from zero: row 2 is stored as
    // 3.
    entry->language->SetValue(2); // Türkçe
    Frames(1);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("Dilimiz"), 3); // at once: the entry itself turns Turkish
    EXPECT_EQ(engine->FindPath("SetNameUi/Card/Title")->As<ie::Label>()->text, "Adın ne?");

    // The scene is called "Sahne" before and after, so only a changed root address proves that it
    // was built again. The entry pointer belongs to the old scene and must not be used after the
    // reload.
    ie::Node* oldRoot = &engine->sceneRoot();
    std::string why;
    ASSERT_TRUE(engine->Tap(entry->confirm->node, &why)) << why;
    Frames(3);
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("PlayerName"), "Deniz");
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("isimyazildimi"), 1);
    EXPECT_EQ(GameManager::isim_Girilmismi, 1);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("Dilimiz"), 3);
    EXPECT_EQ(engine->sceneName(), "Sahne");
    EXPECT_NE(&engine->sceneRoot(), oldRoot); // built again
    // The node is still built for a named player and merely inactive, so it is searched with
    // FindAny, which also reaches inactive nodes.
    ie::Node* again = engine->FindAny("SetNameUi");
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->activeSelf()); // named now: not shown again
}

TEST_F(NameEntryTest, TheFieldTakesAtMostSixteenLetters) {
    NameSettingS* entry = FirstVisit();
    ASSERT_NE(entry, nullptr);
    // 26 letters, of which 16 must remain. The limit counts code points: the first 16 letters
    // already take 18 bytes because of Ç and İ, so a cut at 16 bytes would keep too few.
    Type(entry, "ÇokUzunBirİsimYazdımBurada");
    EXPECT_EQ(NameSettingS::CodePoints(entry->input->text), 16u);
}

TEST_F(NameEntryTest, TheDropDownShowsTheStoredLanguage) {
    EncryptedPlayerPrefs::SetInt("OyunailkGirismi", 1);
    EncryptedPlayerPrefs::SetInt("Dilimiz", 4);
    store.Commit();
    Boot();
    ie::Node* entry = engine->Find("SetNameUi");
    ASSERT_NE(entry, nullptr);
    // The same shift backwards: stored language 4 selects row 3.
    EXPECT_EQ(entry->GetBehaviour<NameSettingS>()->language->value(), 3);
    EXPECT_EQ(engine->FindPath("SetNameUi/Card/Title")->As<ie::Label>()->text, "¿Cómo te llamas?");
}

} // namespace
} // namespace settings_test
