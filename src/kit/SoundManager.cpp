// The sound player: switches, random clips and pitches, and the kept instance.
#include "kit/SoundManager.h"

#include <string>

#include "base/stored_keys.h"
#include "platform/asset_names.h"
#include "platform/engine.h"

SoundManager* SoundManager::instance = nullptr;

namespace {

// The start state must not be zero: shifting and xoring zero gives zero again, and every draw
// would then be the same.
constexpr uint64_t kCosmeticSeed = 0x9E3779B97F4A7C15ull;
uint64_t cosmeticState = kCosmeticSeed;

// xorshift64*: plenty for picking a clip and a pitch.
uint64_t NextCosmetic() {
    cosmeticState ^= cosmeticState >> 12;
    cosmeticState ^= cosmeticState << 25;
    cosmeticState ^= cosmeticState >> 27;
    return cosmeticState * 0x2545F4914F6CDD1Dull;
}

// 0 to 1, both ends possible.
float CosmeticUnit() {
    // The shift keeps the top 24 bits, a range a float holds exactly. The largest value, 16777215,
    // is also the divisor, so the result can reach exactly 1.
    return static_cast<float>(NextCosmetic() >> 40) / static_cast<float>((1u << 24) - 1);
}

// Looked up on every call and may be null, so each caller checks it first.
ie::IAudio* Audio() { return ie::services().audio; }

} // namespace

bool SoundManager::MusicOff() { return keys::Music.Get() == 1; }
bool SoundManager::EffectsOff() { return keys::Eff.Get() == 1; }

void SoundManager::PlayRandom(ie::AudioChannel channel, const std::vector<ie::ClipId>& clips, bool off) {
    ie::IAudio* audio = Audio();
    // Returning here uses up no draw: without audio or clips the random sequence stays where it
    // was.
    if (!audio || clips.empty()) return;
    // Both draws happen whatever the switch, so the sequence of sounds does not depend on it.
    const size_t index = static_cast<size_t>(NextCosmetic() % clips.size());
    // A draw of 0.5 gives 0.95 + 0.5 * 0.1 = 1.0, the clip's normal pitch.
    const float pitch = lowPitchRange + CosmeticUnit() * (highPitchRange - lowPitchRange);
    audio->SetPitch(channel, pitch);
    // Setting the clip even when switched off gives StartEffects something to play later, when the
    // source is the effect one.
    if (off) audio->SetClip(channel, clips[index]);
    else audio->Play(channel, clips[index]);
}

void SoundManager::BackgroundMusic(const std::vector<ie::ClipId>& clips) {
    ie::IAudio* audio = Audio();
    if (!audio || clips.empty()) return;
    const size_t index = static_cast<size_t>(NextCosmetic() % clips.size());
    // Set on each change of music, so a pitch left on the source does not carry over.
    audio->SetPitch(musicSource, 1.0f);
    if (MusicOff()) audio->SetClip(musicSource, clips[index]);
    else audio->Play(musicSource, clips[index], /*loop=*/true);
}

void SoundManager::RandomizeSfx(const std::vector<ie::ClipId>& clips) { PlayRandom(efxSource, clips, EffectsOff()); }

void SoundManager::CashSound(const std::vector<ie::ClipId>& clips) { PlayRandom(CashSource, clips, EffectsOff()); }

void SoundManager::PlaySingle(ie::ClipId clip) {
    ie::IAudio* audio = Audio();
    // An id of 0 means no clip, which is also what Clip returns for an empty name.
    if (!audio || clip == 0) return;
    audio->Play(efxSource, clip);
    audio->Play(CashSource, clip);
}

void SoundManager::Click() { RandomizeSfx(Clip(ie::assets::kClick)); }

void SoundManager::StartMusic() {
    ie::IAudio* audio = Audio();
    if (!audio) return;
    const ie::ClipId clip = audio->Current(musicSource);
    // Music that is already playing is left alone, so a repeated call does not start the song
    // over. After BackgroundMusic with music off, this is what starts the chosen clip.
    if (clip != 0 && !audio->IsPlaying(musicSource)) audio->Play(musicSource, clip, /*loop=*/true);
}

void SoundManager::StopMusic() {
    if (ie::IAudio* audio = Audio()) audio->Stop(musicSource);
}

void SoundManager::StartEffects() {
    ie::IAudio* audio = Audio();
    if (!audio) return;
    const ie::ClipId clip = audio->Current(efxSource);
    if (clip != 0) audio->Play(efxSource, clip);
}

void SoundManager::StopEffects() {
    if (ie::IAudio* audio = Audio()) audio->Stop(efxSource);
}

void SoundManager::SetMusicVolume(float volume) {
    if (ie::IAudio* audio = Audio()) audio->SetVolume(musicSource, volume);
}

void SoundManager::SetEffectsVolume(float volume) {
    if (ie::IAudio* audio = Audio()) {
        audio->SetVolume(efxSource, volume);
        audio->SetVolume(CashSource, volume);
    }
}

void SoundManager::PauseMusic(bool paused) {
    if (ie::IAudio* audio = Audio()) audio->Pause(musicSource, paused);
}

ie::ClipId SoundManager::Clip(std::string_view name) {
    ie::IAudio* audio = Audio();
    if (!audio || name.empty()) return 0;
    constexpr std::string_view kFolder = "music/";
    // A name shorter than the folder is no problem: substr stops at its end and the comparison
    // fails.
    if (name.substr(0, kFolder.size()) == kFolder) return audio->Load(std::string(name));
    return audio->Load(std::string(kFolder) + std::string(name));
}

std::vector<ie::ClipId> SoundManager::Clips(std::initializer_list<std::string_view> names) {
    std::vector<ie::ClipId> out;
    out.reserve(names.size());
    for (std::string_view n : names) {
        // Names that yield 0 are left out, so the result can be shorter than the list or empty;
        // the random players ignore an empty one.
        if (const ie::ClipId id = Clip(n)) out.push_back(id);
    }
    return out;
}

// A seed of 0 would lock the generator at zero, so the default replaces it.
void SoundManager::SeedCosmetic(uint64_t seed) { cosmeticState = seed ? seed : kCosmeticSeed; }

// Only forgets the kept player; the node itself is not removed here.
void SoundManager::ResetStatics() {
    instance = nullptr;
    cosmeticState = kCosmeticSeed;
}

void SoundManager::Awake() { ie::KeepSingleInstance(this, instance); }

void SoundManager::OnDestroy() {
    // A dropped copy is destroyed too, and it must not clear the pointer to the kept player.
    if (instance == this) instance = nullptr;
}

SoundManager* SoundManager::Create(ie::Node& parent) {
    if (instance) return instance;
    ie::Node* node = parent.CreateChild("SoundManager");
    node->size = {0, 0};
    // If parent is in the live tree, Awake may already have set instance by the time this returns;
    // otherwise the new behaviour is returned directly.
    auto* manager = node->AddBehaviour<SoundManager>();
    // Outside the live tree (a scene still being built) Awake comes when the scene joins.
    return instance ? instance : manager;
}
