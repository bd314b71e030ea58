// The settings panel: switches and their keys, the language, the store pages, the reset
// notice; labels that follow the language.
#include "base/Lang.h"
#include "base/VideoRewardManager.h"
#include "core/infoManager.h"
#include "kit/BackgroundAktif.h"
#include "kit/SoundManager.h"
#include "settings/settings_fixture.h"
#include "ui/MenuSettings.h"
#include "ui/settings_view.h"

namespace settings_test {
namespace {

using ie::AudioChannel;

// Boots the game with a named player, opens the settings panel, and acts on it by taps, direct
// handler calls or picks from the language list. Results are read from the stored keys, the audio
// fake and the labels. The switch keys are inverted: 0 means on and 1 means off. Values the panel
// should show on opening must be stored before OpenMenu; anything stored later is seen only by
// code that reads the key again.
class MenuSettingsTest : public SettingsTest {
protected:
    // The office with the settings panel open, as the bottom bar's menu button opens it.
    MenuSettings* OpenMenu() {
        NamedPlayer();
        Boot();
        ie::Node* menu = Node("Menu");
        EXPECT_NE(menu, nullptr);
        if (!menu) return nullptr;
        // Set by hand because the panel is activated directly here; closing it is expected to
        // clear the flag again.
        BackgroundAktif::Aktif = true;
        menu->SetActive(true);
        Frames(2);
        return menu->GetBehaviour<MenuSettings>();
    }

    // Gives null when the row is missing. The tests use the result without checking, so the row
    // name must match a node under Menu/Card.
    ie::Toggle* Switch(const char* row) {
        ie::Node* n = engine->FindPath(std::string("Menu/Card/") + row + "/Switch");
        return n ? n->As<ie::Toggle>() : nullptr;
    }
};

TEST_F(MenuSettingsTest, SwitchesShowTheStoredSettingsWhenOpened) {
    EncryptedPlayerPrefs::SetInt("Music", 1);
    EncryptedPlayerPrefs::SetInt("Eff", 0);
    EncryptedPlayerPrefs::SetInt("infover", 1);
    EncryptedPlayerPrefs::SetInt("RewardadsON", 1);
    MenuSettings* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // Music was stored as 1, so its switch is off, while effects, stored as 0, are on.
    EXPECT_FALSE(Switch("MusicRow")->isOn);
    EXPECT_TRUE(Switch("EffectsRow")->isOn);
    EXPECT_FALSE(Switch("InfoRow")->isOn);
    EXPECT_FALSE(Switch("VideoRow")->isOn);
    EXPECT_FALSE(infoManager::info_on); // opening applies the stored toast setting
    // Opening writes nothing.
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("Music"), 1);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("RewardadsON"), 1);
}

TEST_F(MenuSettingsTest, EachSwitchWritesItsKeyZeroForOnOneForOff) {
    struct Case {
        const char* row;
        const char* key;
    };
    const Case cases[] = {{"MusicRow", "Music"}, {"EffectsRow", "Eff"}, {"InfoRow", "infover"}, {"VideoRow", "RewardadsON"}};
    ASSERT_NE(OpenMenu(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(Switch(c.row)->isOn);
        ASSERT_TRUE(Tap(std::string("Menu/Card/") + c.row + "/Switch"));
        // The fallback of -1 tells a key that was never written apart from a stored 0.
        EXPECT_EQ(EncryptedPlayerPrefs::GetInt(c.key, -1), 1);
        // The second tap also returns the switch to on.
        ASSERT_TRUE(Tap(std::string("Menu/Card/") + c.row + "/Switch"));
        EXPECT_EQ(EncryptedPlayerPrefs::GetInt(c.key, -1), 0);
    }
}

TEST_F(MenuSettingsTest, SwitchExtrasToastsVideosMusicEffects) {
    MenuSettings* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    menu->informa(false);
    EXPECT_FALSE(infoManager::info_on);
    // Remembered first, so the check does not depend on what booting may have raised.
    const int raised = infoManager::bugunku_info;
    infoManager::information(7);
    EXPECT_EQ(infoManager::bugunku_info, raised); // toasts off: nothing raised
    menu->informa(true);
    EXPECT_TRUE(infoManager::info_on);

    menu->Rewardo(false);
    // The flag is inverted like the stored keys: 1 is off.
    EXPECT_EQ(VideoRewardManager::RewardAdsOn, 1);
    menu->Rewardo(true);
    EXPECT_EQ(VideoRewardManager::RewardAdsOn, 0);

    SoundManager::BackgroundMusic(SoundManager::Clips({"funday"}));
    menu->Musica(false);
    EXPECT_FALSE(audio.IsPlaying(AudioChannel::Music));
    // A different song is picked while silent, so that switching music on proves the latest choice
    // plays and not the one that was stopped.
    SoundManager::BackgroundMusic(SoundManager::Clips({"dance"})); // music off: only chosen
    EXPECT_FALSE(audio.IsPlaying(AudioChannel::Music));
    menu->Musica(true);
    EXPECT_TRUE(audio.IsPlaying(AudioChannel::Music));
    EXPECT_EQ(audio.CurrentPath(AudioChannel::Music), "music/dance");

    menu->Effecto(false);
    const int effects = audio.PlayCount(AudioChannel::Effects);
    SoundManager::RandomizeSfx(SoundManager::Clip("tap"));
    // With effects off a clip request must not raise the play count, yet its clip is kept: the
    // switch then starts "tap".
    EXPECT_EQ(audio.PlayCount(AudioChannel::Effects), effects);
    menu->Effecto(true); // starts the effect source with its clip
    EXPECT_EQ(audio.PlayCount(AudioChannel::Effects), effects + 1);
    EXPECT_EQ(audio.CurrentPath(AudioChannel::Effects), "music/tap");
}

TEST_F(MenuSettingsTest, LanguageTakesEffectAtOnceAndLabelsFollow) {
    MenuSettings* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ie::Node* musicLabel = engine->FindPath("Menu/Card/MusicRow/Label");
    ASSERT_NE(musicLabel, nullptr);
    EXPECT_EQ(musicLabel->As<ie::Label>()->text, "Music");
    const int version = MenuSettings::languageVersion;

    // The list index is one less than the stored number: index 2 is stored as 3, Turkish. The
    // order starts away from English and never repeats a language in a row, so every pick is a
    // real change and raises the version by exactly one. It ends on English.
    const struct {
        int index;
        int stored;
        const char* music;
        const char* toast;
    } cases[] = {
        {2, 3, "Müzik", "Daha çok para lazım!!"},
        {1, 2, "Музыка", "Нужно больше денег!!"},
        {3, 4, "Música", "Necesita mas dinero!!"},
        {0, 1, "Music", "Need more money!!"},
    };
    int expectedVersion = version;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        menu->language->SetValue(c.index); // as a pick from the list
        // Labels are compared after a frame has run, which gives them the chance to pick up the
        // new language.
        Frames(1);
        EXPECT_EQ(EncryptedPlayerPrefs::GetInt("Dilimiz"), c.stored);
        EXPECT_EQ(MenuSettings::languageVersion, ++expectedVersion);
        EXPECT_EQ(musicLabel->As<ie::Label>()->text, c.music);
        EXPECT_EQ(Lang::Get().Bildirim7(), c.toast); // the next toast reads this
    }
    // Staying on a language writes nothing and moves nothing.
    Frames(10);
    // Guards against the list or the labels storing the language again on every frame, which would
    // keep raising the version.
    EXPECT_EQ(MenuSettings::languageVersion, expectedVersion);
}

TEST_F(MenuSettingsTest, HiddenLabelsCatchUpWhenShownAgain) {
    MenuSettings* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ie::Node* title = engine->FindPath("Menu/Card/Header/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->As<ie::Label>()->text, "Settings");
    menu->Close();
    Frames(1);
    // StoreLanguage takes the list index, not the stored number, so 2 selects Turkish.
    MenuSettings::StoreLanguage(2); // changed elsewhere (the name entry) while hidden
    Node("Menu")->SetActive(true);
    Frames(1);
    EXPECT_EQ(title->As<ie::Label>()->text, "Ayarlar");
    // The list must catch up as well, or it would show English beside Turkish labels.
    EXPECT_EQ(menu->language->value(), 2);
}

TEST_F(MenuSettingsTest, StoreLanguageIgnoresOutOfRangeAndWaitsForTheFirstStartSetUp) {
    NamedPlayer();
    // Four languages give indexes 0 to 3; 7 and -1 fall on either side and must leave both the key
    // and the version alone.
    MenuSettings::StoreLanguage(7);
    MenuSettings::StoreLanguage(-1);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("Dilimiz"), 1);
    EXPECT_EQ(MenuSettings::languageVersion, 0);
    EncryptedPlayerPrefs::SetInt("OyunailkGirismi", 0); // the game is English until then
    // A valid index this time, so the first-start key is the only thing that can refuse it.
    MenuSettings::StoreLanguage(2);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("Dilimiz"), 1);
    EXPECT_EQ(MenuSettings::languageVersion, 0);
}

TEST_F(MenuSettingsTest, WithMusicOffTheOfficeChoosesItsSongSilentlyAndTheSwitchStartsIt) {
    EncryptedPlayerPrefs::SetInt("Music", 1);
    ASSERT_NE(OpenMenu(), nullptr);
    // The song is chosen although nothing sounds, and a play count of 0 shows it was never
    // started, not started and then stopped.
    EXPECT_EQ(audio.CurrentPath(AudioChannel::Music), "music/sahnemusic");
    EXPECT_FALSE(audio.IsPlaying(AudioChannel::Music));
    EXPECT_EQ(audio.PlayCount(AudioChannel::Music), 0);
    ASSERT_FALSE(Switch("MusicRow")->isOn);
    // Turning the switch on needs no new song request: it starts the one already chosen.
    ASSERT_TRUE(Tap("Menu/Card/MusicRow/Switch"));
    EXPECT_TRUE(audio.IsPlaying(AudioChannel::Music));
    EXPECT_EQ(audio.CurrentPath(AudioChannel::Music), "music/sahnemusic");
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("Music"), 0);
}

TEST_F(MenuSettingsTest, ARefusedPickSnapsTheListBack) {
    MenuSettings* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EncryptedPlayerPrefs::SetInt("OyunailkGirismi", 0); // as before the first-start set-up
    menu->language->SetValue(2);
    Frames(2);
    // The stored language is still 1, which is index 0. The list must return there, or it would
    // show a language the game does not use.
    EXPECT_EQ(menu->language->value(), 0);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("Dilimiz"), 1);
    EXPECT_EQ(engine->FindPath("Menu/Card/MusicRow/Label")->As<ie::Label>()->text, "Music");
}

TEST_F(MenuSettingsTest, StoreButtonsOpenTheirPages) {
    ASSERT_NE(OpenMenu(), nullptr);
    ASSERT_TRUE(Tap("Menu/Card/RateUs"));
    EXPECT_EQ(pages.LastOpened(), "game");
    ASSERT_TRUE(Tap("Menu/Card/OtherGame"));
    EXPECT_EQ(pages.LastOpened(), "other");
    // Each tap opens one page, once.
    EXPECT_EQ(pages.OpenCount(), 2);
}

TEST_F(MenuSettingsTest, ResetAsksFirstAndNoChangesNothing) {
    ASSERT_NE(OpenMenu(), nullptr);
    // Written after booting, as a marker that a wipe would remove.
    EncryptedPlayerPrefs::SetString("YeniPara", "5000");
    ASSERT_TRUE(Tap("Menu/Card/ResetGame"));
    ie::Node* question = Node("areusure");
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->activeInHierarchy());
    EXPECT_EQ(LabelText("areusure/Card/_areusure"), "Are you sure you want to delete all your data?");
    ASSERT_TRUE(Tap("areusure/Card/No"));
    EXPECT_FALSE(question->activeSelf());
    EXPECT_FALSE(BackgroundAktif::Aktif);
    // Leaves time for a delayed wipe or scene change to show itself; checking at once could miss
    // it.
    Frames(120);
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("YeniPara"), "5000");
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("PlayerName"), "Alex");
    EXPECT_EQ(engine->sceneName(), "Sahne");
}

TEST_F(MenuSettingsTest, CloseHidesAndUndims) {
    ASSERT_NE(OpenMenu(), nullptr);
    ASSERT_TRUE(Tap("Menu/Card/Close"));
    EXPECT_FALSE(Node("Menu")->activeSelf());
    EXPECT_FALSE(BackgroundAktif::Aktif);
}

// Texts are looked up by the stored language alone, so the panel need not be opened. Count must
// stay the last entry of SettingsText, because the loop uses it as the number of texts.
TEST_F(MenuSettingsTest, EveryOwnTextExistsInEveryLanguage) {
    NamedPlayer();
    for (int lang = 1; lang <= 4; ++lang) {
        EncryptedPlayerPrefs::SetInt("Dilimiz", lang);
        for (int i = 0; i < static_cast<int>(SettingsText::Count); ++i) {
            SCOPED_TRACE(testing::Message() << "language " << lang << " text " << i);
            const std::string& t = SettingsString(static_cast<SettingsText>(i));
            EXPECT_FALSE(t.empty());
            if (lang > 1) {
                EncryptedPlayerPrefs::SetInt("Dilimiz", 1);
                // Kept as a copy, since the language is switched again before the comparison.
                const std::string english = SettingsString(static_cast<SettingsText>(i));
                // Put back because the outer loop sets the language just once for all its texts.
                EncryptedPlayerPrefs::SetInt("Dilimiz", lang);
                // A text equal to the English one is treated as untranslated, so a word spelt
                // alike in two languages would fail here.
                EXPECT_NE(t, english);
            }
        }
    }
}

} // namespace
} // namespace settings_test
