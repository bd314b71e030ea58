// The one sound player of the game: background music, effects and money sounds on three
// sources of the audio service, with the player's music and effect switches applied.
//
//   SoundManager::Click();                                   // every button
//   SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kPop));
//   SoundManager::BackgroundMusic({SoundManager::Clip(ie::assets::kSahneMusic)});
//
// Sounds and songs are named by the constants of platform/asset_names.h, never by literals.
//   SoundManager::SetMusicVolume(0.2f);
//
// Every operation is static and works on the audio service directly, so it is safe to call
// with no SoundManager in the tree (tests, the boot scene) and with no audio service at all
// (then it does nothing). The behaviour itself is the persistent node "SoundManager" that the
// office creates; it keeps a single instance across scenes, and the jail removes it by name.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"
#include "platform/services.h"

class SoundManager : public ie::Behaviour {
public:
    static SoundManager* instance; ///< the kept player; null before the office made one

    // The three sources. Money and level-up sounds go to the money source so they never cut
    // a click short.
    static constexpr ie::AudioChannel efxSource = ie::AudioChannel::Effects;
    static constexpr ie::AudioChannel musicSource = ie::AudioChannel::Music;
    static constexpr ie::AudioChannel CashSource = ie::AudioChannel::Money;
    static constexpr float lowPitchRange = 0.95f;
    static constexpr float highPitchRange = 1.05f;

    // The switches, as the settings store them: 0 on, 1 off.
    static bool MusicOff(); ///< "Music" reads 1
    static bool EffectsOff(); ///< "Eff" reads 1

    // One clip drawn at random becomes the music, pitch 1, looping. With music off it only
    // becomes the current clip and the music stops (switching music on starts it).
    static void BackgroundMusic(const std::vector<ie::ClipId>& clips);
    // One clip drawn at random plays on the effect source with a pitch from 0.95 to 1.05.
    // With effects off it only becomes the current clip and the source stops.
    static void RandomizeSfx(const std::vector<ie::ClipId>& clips);
    static void RandomizeSfx(ie::ClipId clip) { RandomizeSfx(std::vector<ie::ClipId>{clip}); }
    // The same on the money source, under the effect switch.
    static void CashSound(const std::vector<ie::ClipId>& clips);
    static void CashSound(ie::ClipId clip) { CashSound(std::vector<ie::ClipId>{clip}); }
    // Plays clip on the effect source and on the money source, whatever the switches.
    static void PlaySingle(ie::ClipId clip);
    // The click of every button, tab and page change (an effect, under the effect switch).
    static void Click();

    // The settings' switches: start or stop the source with its current clip.
    static void StartMusic(); ///< plays the current music clip again (looping), if any
    static void StopMusic();
    static void StartEffects(); ///< plays the current effect clip again, if any
    static void StopEffects();

    // Volumes, 0 to 1: the office plays music at 0.2, an attack at 0.8.
    static void SetMusicVolume(float volume);
    static void SetEffectsVolume(float volume); ///< effect and money sources together
    static void PauseMusic(bool paused);

    // Clips by name (ie::assets::kClick; "click" and "music/click" load the same). 0 without audio.
    static ie::ClipId Clip(std::string_view name);
    static std::vector<ie::ClipId> Clips(std::initializer_list<std::string_view> names);

    // The cosmetic random source of the clip and pitch draws; kept apart from the game's
    // random numbers so sounds never shift a game roll. Tests seed it.
    static void SeedCosmetic(uint64_t seed);

    // Puts every static above back to its program-start value.
    static void ResetStatics();

    void Awake() override;     ///< keeps the first instance across scenes, drops any copy
    void OnDestroy() override; ///< the jail and the resets remove the node: forget it

    // Creates the persistent node "SoundManager" under parent unless one is kept already.
    // Returns the kept instance.
    static SoundManager* Create(ie::Node& parent);

private:
    static void PlayRandom(ie::AudioChannel channel, const std::vector<ie::ClipId>& clips, bool off);
};
