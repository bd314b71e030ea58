/*
 * Lends the main SoundManager's music source to the club for as long as the scene's one instance
 * lives. Start notes the clip playing there before it puts the club's song on, and OnDestroy puts
 * the noted clip back. The static calls pass straight on to SoundManager.
 */
#include "disco/SoundManagerDisco.h"

#include "kit/SoundManager.h"
#include "platform/asset_names.h"
#include "platform/engine.h"

IE_STATE_DEFINE(SoundManagerDisco, IE_SOUNDMANAGERDISCO_FIELDS, instance = nullptr;);

SoundManagerDisco* SoundManagerDisco::instance = nullptr;

void SoundManagerDisco::BackgroundMusic(const std::vector<ie::ClipId>& clips) { SoundManager::BackgroundMusic(clips); }
void SoundManagerDisco::RandomizeSfx(const std::vector<ie::ClipId>& clips) { SoundManager::RandomizeSfx(clips); }
void SoundManagerDisco::PlaySingle(ie::ClipId clip) { SoundManager::PlaySingle(clip); }
void SoundManagerDisco::Click() { SoundManager::Click(); }
ie::ClipId SoundManagerDisco::Clip(std::string_view name) { return SoundManager::Clip(name); }

void SoundManagerDisco::SetMusicVolume(float volume) {
    musicVolume = volume;
    SoundManager::SetMusicVolume(volume);
}

// One club music at a time; a second copy goes at once.
void SoundManagerDisco::Awake() { ie::KeepFirstInstance(this, instance); }

void SoundManagerDisco::Start() {
    // A second copy stops here, or it could note the club's own song as the office's.
    if (instance != this) return;
    ie::IAudio* audio = ie::services().audio;
    officeSong_ = audio ? audio->Current(SoundManager::musicSource) : 0;
    tookOver_ = true;
    SetMusicVolume(kRestVolume);
    BackgroundMusic({Clip(ie::assets::kDiscoMusic)});
}

void SoundManagerDisco::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    if (!tookOver_) return;
    // The office resumes its own song where the club took it over.
    if (ie::IAudio* audio = ie::services().audio; audio && officeSong_ != 0) {
        audio->SetClip(SoundManager::musicSource, officeSong_);
        // The clip goes back even with the music switched off; only the start is held back.
        if (!SoundManager::MusicOff()) SoundManager::StartMusic();
    }
}
