// The sound manager: the switches, the random clip and pitch, the single kept instance.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "kit/SoundManager.h"
#include "settings/settings_fixture.h"

namespace settings_test {
namespace {

using ie::AudioChannel;

// Most of these tests call the static functions without booting the office, so the audio history
// holds nothing but their own sounds.
class SoundManagerTest : public SettingsTest {};

TEST_F(SoundManagerTest, MusicOffOnlySetsTheSongAndSwitchingOnStartsIt) {
    // 1 switches music off. The song is still handed to the channel, so that switching on later
    // has something to start.
    EncryptedPlayerPrefs::SetInt("Music", 1);
    const ie::ClipId song = SoundManager::Clip("sahnemusic");
    SoundManager::BackgroundMusic({song});
    EXPECT_EQ(audio.Current(AudioChannel::Music), song);
    EXPECT_FALSE(audio.IsPlaying(AudioChannel::Music));
    EXPECT_EQ(audio.PlayCount(AudioChannel::Music), 0);

    EncryptedPlayerPrefs::SetInt("Music", 0);
    // StartMusic takes no clip: it plays whatever BackgroundMusic left on the channel while the
    // switch was off.
    SoundManager::StartMusic();
    EXPECT_TRUE(audio.IsPlaying(AudioChannel::Music));
    EXPECT_EQ(audio.CurrentPath(AudioChannel::Music), "music/sahnemusic");
    EXPECT_TRUE(audio.IsLooping(AudioChannel::Music));
    EXPECT_FLOAT_EQ(audio.Pitch(AudioChannel::Music), 1.0f);
    // Starting again while it plays does not restart the song.
    SoundManager::StartMusic();
    // StartMusic can be called repeatedly; the count stays at 1 because a playing song is left
    // alone.
    EXPECT_EQ(audio.PlayCount(AudioChannel::Music), 1);
}

TEST_F(SoundManagerTest, MusicOnPlaysAndOffStopsWhatPlays) {
    SoundManager::BackgroundMusic(SoundManager::Clips({"funday"}));
    EXPECT_TRUE(audio.IsPlaying(AudioChannel::Music));
    EncryptedPlayerPrefs::SetInt("Music", 1);
    SoundManager::BackgroundMusic(SoundManager::Clips({"dance"}));
    // With the switch off, a new song does not just fail to start: the one already playing is
    // stopped and its clip replaced. The single play counted below is still "funday".
    EXPECT_FALSE(audio.IsPlaying(AudioChannel::Music));
    EXPECT_EQ(audio.CurrentPath(AudioChannel::Music), "music/dance");
    EXPECT_EQ(audio.PlayCount(AudioChannel::Music), 1);
}

TEST_F(SoundManagerTest, EffectsOffSilencesEffectsAndMoneyButNotPlaySingle) {
    // This one switch governs both the effects and the money channel, and like the music flag it
    // is inverted.
    EncryptedPlayerPrefs::SetInt("Eff", 1);
    const ie::ClipId click = SoundManager::Clip("click");
    const ie::ClipId money = SoundManager::Clip("money");
    SoundManager::RandomizeSfx(click);
    SoundManager::CashSound(money);
    EXPECT_EQ(audio.PlayCount(AudioChannel::Effects), 0);
    EXPECT_EQ(audio.PlayCount(AudioChannel::Money), 0);
    EXPECT_EQ(audio.Current(AudioChannel::Effects), click); // set, stopped
    EXPECT_FALSE(audio.IsPlaying(AudioChannel::Effects));
    EXPECT_EQ(audio.Current(AudioChannel::Money), money);

    const ie::ClipId levelUp = SoundManager::Clip("levelup");
    // PlaySingle does not look at the switch and puts the same clip on both channels, so each
    // count goes from 0 to 1 while effects are still off.
    SoundManager::PlaySingle(levelUp);
    EXPECT_EQ(audio.PlayCount(AudioChannel::Effects), 1);
    EXPECT_EQ(audio.PlayCount(AudioChannel::Money), 1);
    EXPECT_EQ(audio.Current(AudioChannel::Effects), levelUp);
    EXPECT_EQ(audio.Current(AudioChannel::Money), levelUp);
    EXPECT_EQ(audio.PlayCount(AudioChannel::Music), 0);

    EncryptedPlayerPrefs::SetInt("Eff", 0);
    SoundManager::RandomizeSfx(click);
    SoundManager::CashSound(money);
    // One play from PlaySingle and one from the call above; the two silenced calls at the start
    // added nothing.
    EXPECT_EQ(audio.PlayCount(AudioChannel::Effects), 2);
    EXPECT_EQ(audio.PlayCount(AudioChannel::Money), 2);
    EXPECT_EQ(audio.History().back(), "Money:music/money");
}

TEST_F(SoundManagerTest, TheClickIsOneEffectUnderTheEffectsSwitch) {
    SoundManager::Click();
    // Comparing the whole history shows that the click makes exactly one sound, on the effects
    // channel, and none for money. The switch was never written here, which counts as on.
    EXPECT_EQ(audio.History(), (std::vector<std::string>{"Effects:music/click"}));
    EncryptedPlayerPrefs::SetInt("Eff", 1);
    SoundManager::Click();
    EXPECT_EQ(audio.PlayCount(AudioChannel::Effects), 1);
    EXPECT_FALSE(audio.IsPlaying(AudioChannel::Effects));
    EXPECT_EQ(audio.CurrentPath(AudioChannel::Effects), "music/click");
}

TEST_F(SoundManagerTest, PitchStaysInItsRangeAndSpreadsOverIt) {
    const auto clips = SoundManager::Clips({"click", "tap", "pop"});
    ASSERT_EQ(clips.size(), 3u);
    // Both start on the wrong side of the range, so the first pitch replaces both of them.
    float lo = 2.0f, hi = 0.0f;
    std::set<std::string> heard;
    for (int i = 0; i < 3000; ++i) {
        // Odd passes use effects and even ones money, 1500 each. The extremes and the clips heard
        // are gathered over both channels together.
        const AudioChannel channel = i % 2 ? AudioChannel::Effects : AudioChannel::Money;
        if (channel == AudioChannel::Effects) SoundManager::RandomizeSfx(clips);
        else SoundManager::CashSound(clips);
        const float p = audio.Pitch(channel);
        ASSERT_GE(p, SoundManager::lowPitchRange);
        ASSERT_LE(p, SoundManager::highPitchRange);
        lo = std::min(lo, p);
        hi = std::max(hi, p);
        heard.insert(audio.CurrentPath(channel));
    }
    // The range check above would also pass with a constant pitch of 1.0. These two limits require
    // that the draws come close to both ends.
    EXPECT_LT(lo, 0.955f);
    EXPECT_GT(hi, 1.045f);
    EXPECT_EQ(heard, (std::set<std::string>{"music/click", "music/tap", "music/pop"}));
    // Music is never pitched.
    SoundManager::BackgroundMusic(SoundManager::Clips({"funday", "dance"}));
    EXPECT_FLOAT_EQ(audio.Pitch(AudioChannel::Music), 1.0f);
}

TEST_F(SoundManagerTest, SoundsDoNotTouchTheGameRandomNumbers) {
    // The twin runs from the same seed as the game's generator and is never drawn from until the
    // end. One number taken by a sound would shift the game's sequence, and the two values below
    // would differ.
    ie::SeededRandom twin{11};
    for (int i = 0; i < 20; ++i) SoundManager::RandomizeSfx(SoundManager::Clips({"click", "tap"}));
    SoundManager::BackgroundMusic(SoundManager::Clips({"funday", "dance"}));
    EXPECT_EQ(random.Range(1, 1000000), twin.Range(1, 1000000));
}

TEST_F(SoundManagerTest, NamesWithOrWithoutTheFolderAndEmptyListsAreHarmless) {
    EXPECT_EQ(SoundManager::Clip("click"), SoundManager::Clip("music/click"));
    // 0 is the id for no clip, and PlaySingle accepts it below without playing anything.
    EXPECT_EQ(SoundManager::Clip(""), 0);
    EXPECT_TRUE(SoundManager::Clips({}).empty());
    SoundManager::RandomizeSfx(std::vector<ie::ClipId>{});
    SoundManager::BackgroundMusic({});
    SoundManager::PlaySingle(0);
    EXPECT_TRUE(audio.History().empty());
}

TEST_F(SoundManagerTest, EveryCallIsSafeWithoutAudioOrEngine) {
    // The audio object belongs to the fixture and outlives the engine, so its history can still be
    // checked at the end.
    engine.reset(); // no engine: no services at all
    EXPECT_EQ(SoundManager::Clip("click"), 0);
    // An id other than 0 is passed here and below, so the calls are not skipped merely because
    // there is no clip.
    SoundManager::BackgroundMusic({1});
    SoundManager::RandomizeSfx(1);
    SoundManager::CashSound(1);
    SoundManager::PlaySingle(1);
    SoundManager::Click();
    SoundManager::StartMusic();
    SoundManager::StopMusic();
    SoundManager::StartEffects();
    SoundManager::StopEffects();
    SoundManager::SetMusicVolume(0.5f);
    SoundManager::SetEffectsVolume(0.5f);
    SoundManager::PauseMusic(true);
    EXPECT_EQ(SoundManager::instance, nullptr);
    EXPECT_TRUE(audio.History().empty());
}

TEST_F(SoundManagerTest, VolumesGoToTheirSources) {
    SoundManager::SetMusicVolume(0.2f);
    SoundManager::SetEffectsVolume(0.6f);
    EXPECT_FLOAT_EQ(audio.Volume(AudioChannel::Music), 0.2f);
    EXPECT_FLOAT_EQ(audio.Volume(AudioChannel::Effects), 0.6f);
    // The effects volume drives the money channel too; there is no separate call for it.
    EXPECT_FLOAT_EQ(audio.Volume(AudioChannel::Money), 0.6f);
}

TEST_F(SoundManagerTest, OneKeptInstanceAcrossOfficeVisitsUntilTheNodeIsRemoved) {
    NamedPlayer();
    Boot();
    SoundManager* first = SoundManager::instance;
    ASSERT_NE(first, nullptr);
    // Hanging under the persistent root is what lets the node outlive the scene loads below.
    EXPECT_EQ(first->node()->parent(), &engine->persistentRoot());
    EXPECT_EQ(first->node()->name(), "SoundManager");

    for (int visit = 0; visit < 2; ++visit) {
        engine->LoadScene("Sahne");
        Frames(3);
    }
    EXPECT_EQ(SoundManager::instance, first);
    int copies = 0;
    // Both roots are searched, since a second manager from a later visit could sit in the scene
    // instead of beside the first. Each comparison adds 0 or 1, so the sum counts the nodes.
    for (const auto& c : engine->persistentRoot().children()) copies += c->GetBehaviour<SoundManager>() != nullptr;
    for (const auto& c : engine->sceneRoot().children()) copies += c->GetBehaviour<SoundManager>() != nullptr;
    EXPECT_EQ(copies, 1);

    // The jail removes it by name; the next office visit makes a new one.
    engine->Destroy(engine->Find("SoundManager"));
    Frames(1);
    // The static pointer has to be cleared with the node. Left set, it would dangle, and the next
    // visit could not tell that a new manager is needed.
    EXPECT_EQ(SoundManager::instance, nullptr);
    engine->LoadScene("Sahne");
    Frames(2);
    ASSERT_NE(SoundManager::instance, nullptr);
    EXPECT_EQ(SoundManager::instance->node()->parent(), &engine->persistentRoot());
}

} // namespace
} // namespace settings_test
