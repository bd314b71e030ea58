// The office radio, the music panel's song order and the rating prompt.
#include "base/game_reset.h"
#include "core/GameManager.h"
#include "kit/BackgroundAktif.h"
#include "kit/SoundManager.h"
#include "kit/ui_kit.h"
#include "settings/settings_fixture.h"
#include "ui/ChangeBackgroundMusicUi.h"
#include "ui/Feedbackmanager.h"
#include "ui/MuzikKutusuScript.h"

namespace settings_test {
namespace {

using ie::AudioChannel;

// Adds nothing to the shared fixture, so each test starts with fresh statics, store and audio. The
// tests follow one path: a tap on the radio opens the panel, and its button moves the music
// channel on through a static counter.
class MusicBoxTest : public SettingsTest {};

TEST_F(MusicBoxTest, NinePressesComeBackToTheFirstSong) {
    NamedPlayer();
    Boot();
    ie::Node* radio = engine->Find("MuzikKutusu");
    ASSERT_NE(radio, nullptr);
    std::vector<std::string> heard;
    // The list holds eight songs, so nine presses are the fewest that show the wrap: press 7,
    // counted from zero, plays the eighth song and press 8 plays the first again.
    for (int press = 0; press < 9; ++press) {
        ASSERT_TRUE(Tap(radio)) << "press " << press;
        ie::Node* panel = engine->Find("MusicPanel");
        ASSERT_NE(panel, nullptr);
        // The radio has to be tapped again in every pass, because changing the song closes the
        // panel this button sits on.
        ASSERT_TRUE(Tap(engine->FindPath("MusicPanel/Card/NextSong")));
        EXPECT_FALSE(panel->activeSelf()); // the panel closes after each change
        heard.push_back(audio.CurrentPath(AudioChannel::Music));
        EXPECT_TRUE(audio.IsPlaying(AudioChannel::Music));
    }
    const std::vector<std::string> expected = {
        "music/funnysong", "music/jazzyfrenchy", "music/dance",      "music/dupstep",  "music/funday",
        "music/funkysuspense", "music/goinghiger", "music/sahnemusic", "music/funnysong",
    };
    EXPECT_EQ(heard, expected);
    // The counter ends at 1 and not 9: it started over with the list, and the ninth press left it
    // just as the first one did.
    EXPECT_EQ(ChangeBackgroundMusicUi::muziknum, 1);
}

TEST_F(MusicBoxTest, WithMusicOffTheButtonOnlyPicksTheSong) {
    NamedPlayer();
    // The stored flag is inverted: 1 means music off, while 0 or no entry means on. It is written
    // after NamedPlayer has already committed, so it needs a commit of its own.
    EncryptedPlayerPrefs::SetInt("Music", 1);
    store.Commit();
    Boot();
    // Taken after the boot, so the comparison below covers only the button press and not what the
    // start of the office may have played.
    const int plays = audio.PlayCount(AudioChannel::Music);
    ASSERT_TRUE(Tap(engine->Find("MuzikKutusu")));
    ASSERT_TRUE(Tap(engine->FindPath("MusicPanel/Card/NextSong")));
    EXPECT_EQ(audio.PlayCount(AudioChannel::Music), plays);
    EXPECT_FALSE(audio.IsPlaying(AudioChannel::Music));
    // Choosing and playing are separate: the music channel already holds the new song although
    // nothing was started.
    EXPECT_EQ(audio.CurrentPath(AudioChannel::Music), "music/funnysong");
}

TEST_F(MusicBoxTest, AStrayCounterStartsTheListOver) {
    NamedPlayer();
    Boot();
    // 41 lies far outside the eight songs. ChangeMusic must fall back to the first song and leave
    // 1, the same state as after a normal first press.
    ChangeBackgroundMusicUi::muziknum = 41;
    auto* changer = engine->FindAny("MusicPanel")->GetBehaviour<ChangeBackgroundMusicUi>();
    changer->ChangeMusic();
    EXPECT_EQ(audio.CurrentPath(AudioChannel::Music), "music/funnysong");
    EXPECT_EQ(ChangeBackgroundMusicUi::muziknum, 1);
}

TEST_F(MusicBoxTest, GuideUntilOpenedOnceAndOnlyWhileNoActivity) {
    NamedPlayer();
    Boot();
    ie::Node* radio = engine->Find("MuzikKutusu");
    ASSERT_NE(radio, nullptr);
    ie::Node* guide = radio->FindChild("Guide");
    EXPECT_TRUE(guide->activeSelf());

    GameManager::isAlindimi = true; // a job runs
    Frames(1);
    // The button's state is read one frame after the flag changes, because it follows the flag
    // during a frame.
    EXPECT_FALSE(radio->As<ie::Button>()->interactable);
    // Called directly, past the disabled button, to show that OpenMusicBox checks for a running
    // job by itself.
    radio->GetBehaviour<MuzikKutusuScript>()->OpenMusicBox();
    Frames(1);
    EXPECT_FALSE(engine->FindAny("MusicPanel")->activeSelf());
    // A refused opening must not count as seen, or the guide would vanish before the player ever
    // had the panel open.
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("MusicGuideBox"), 0);

    GameManager::isAlindimi = false;
    Frames(1);
    ASSERT_TRUE(Tap(radio));
    EXPECT_TRUE(engine->FindAny("MusicPanel")->activeSelf());
    EXPECT_FALSE(guide->activeSelf());
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("MusicGuideBox"), 1);

    engine->LoadScene("Sahne"); // the hand stays away on later visits
    Frames(3);
    // The radio is looked up again because the scene load builds new nodes; the radio and guide
    // pointers from above belong to the earlier scene.
    EXPECT_FALSE(engine->FindAny("MuzikKutusu")->FindChild("Guide")->activeSelf());
}

TEST_F(MusicBoxTest, OnlyInTheBasicTheme) {
    for (int theme : {1, 2}) {
        SCOPED_TRACE(theme);
        NamedPlayer();
        EncryptedPlayerPrefs::SetInt("GameTheme", theme);
        store.Commit();
        // The second pass would otherwise inherit the statics and engine of the first. The theme
        // is committed before both are replaced, so the new boot reads it from the store.
        ResetAllGameState();
        NewEngine();
        Boot();
        ie::Node* radio = engine->FindAny("MuzikKutusu");
        ASSERT_NE(radio, nullptr);
        // The node exists in these themes but is not visible. Checking the hierarchy also accepts
        // a radio hidden through a parent.
        EXPECT_FALSE(radio->activeInHierarchy());
    }
}

TEST_F(MusicBoxTest, SongTitlesForThePanel) {
    EXPECT_EQ(ChangeBackgroundMusicUi::SongTitle("music/goinghiger"), "Going Higher");
    EXPECT_EQ(ChangeBackgroundMusicUi::SongTitle("sahnemusic"), "Office Hours");
    EXPECT_EQ(ChangeBackgroundMusicUi::SongTitle("music/click"), "");
    // An empty title is the answer for an unknown name, so a song added to kSongs without a title
    // fails here.
    for (std::string_view song : ChangeBackgroundMusicUi::kSongs)
        EXPECT_FALSE(ChangeBackgroundMusicUi::SongTitle(song).empty()) << song;
}

class FeedbackTest : public SettingsTest {
protected:
    // The ASSERT macros only work in functions returning void. This helper therefore records the
    // failure with EXPECT, skips the null node and leaves it to the caller to stop.
    ie::Node* ShowPrompt() {
        NamedPlayer();
        Boot();
        ie::Node* prompt = engine->FindAny("FeedbackUi");
        EXPECT_NE(prompt, nullptr);
        if (prompt) prompt->SetActive(true);
        Frames(1);
        return prompt;
    }
};

TEST_F(FeedbackTest, ShowingDimsAndTheButtonRatesAndCloses) {
    ie::Node* prompt = ShowPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(BackgroundAktif::Aktif);
    EXPECT_EQ(engine->FindPath("FeedbackUi/Card/Header/Title")->As<ie::Label>()->text, "Rate Us");
    EXPECT_EQ(ui::ButtonLabel(*engine->FindPath("FeedbackUi/Card/OkSure"))->text, "OK, Sure!");
    std::string why;
    ASSERT_TRUE(engine->Tap(engine->FindPath("FeedbackUi/Card/OkSure"), &why)) << why;
    Frames(1);
    // Both ways out of the prompt store the same 1; only the opened store page tells rating from
    // closing.
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("Feedlendi"), 1);
    EXPECT_EQ(pages.LastOpened(), "game");
    EXPECT_FALSE(BackgroundAktif::Aktif);
    EXPECT_FALSE(prompt->activeSelf());
}

TEST_F(FeedbackTest, CloseAnswersWithoutOpeningTheStore) {
    ie::Node* prompt = ShowPrompt();
    ASSERT_NE(prompt, nullptr);
    std::string why;
    ASSERT_TRUE(engine->Tap(engine->FindPath("FeedbackUi/Card/Close"), &why)) << why;
    Frames(1);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("Feedlendi"), 1);
    EXPECT_EQ(pages.OpenCount(), 0);
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_FALSE(BackgroundAktif::Aktif);
}

} // namespace
} // namespace settings_test
