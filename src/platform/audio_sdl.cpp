// SDL2_mixer behind IAudio, with pitch done by resampled copies of effect chunks.
#include "platform/audio_sdl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/resample.h"

namespace ie {

namespace {

// Decodes each clip's file when it is first needed and keeps the result until shutdown, so later
// plays only look it up. Playback calls update the bookkeeping in SilentAudio first and then touch
// the mixer if the device opened, so state queries work without sound. Load has to come first,
// because it ties an id to a file, and an id with no file stops the channel. Volume and mute are
// read back from the base class before they reach the mixer.
constexpr int kEffectsChannel = 0;
constexpr int kMoneyChannel = 1;
constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// Music would land on the effects channel here, so callers handle it before asking.
int MixChannel(AudioChannel c) { return c == AudioChannel::Money ? kMoneyChannel : kEffectsChannel; }

// Resource paths come from code, but a path that climbs out of the asset folder is refused.
bool SafeResourcePath(const std::string& p) {
    if (p.empty() || p.front() == '/' || p.find('\\') != std::string::npos ||
        p.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    // The <= lets a trailing slash yield one last empty part, so "music/" is refused just like
    // "music//click".
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        const std::string part = p.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// Whole hundredths, so close pitches share one resampled copy: a clamped pitch of 1.234 gives 123,
// and 1.0 gives 100, the unpitched sound.
int PitchBucket(float pitch) { return static_cast<int>(std::lround(ClampPitch(pitch) * 100.0f)); }

} // namespace

struct SdlAudio::Impl {
    // chunk points into samples without owning them, so both must live and die together.
    struct Pitched {
        std::vector<int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };
    // What the device really opened with; zero until then.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    std::map<ClipId, Mix_Chunk*> chunks;   ///< nullptr: did not decode
    std::map<ClipId, Mix_Music*> music;    ///< nullptr: did not decode
    // Keyed by clip and pitch bucket; bucket 100 is never stored, since it plays the plain chunk.
    std::map<std::pair<ClipId, int>, Pitched> pitched;

    // Runs before the maps are destroyed, so the pitched chunks go while their sample buffers
    // still exist.
    ~Impl() {
        for (auto& [key, p] : pitched)
            if (p.chunk) Mix_FreeChunk(p.chunk);
        for (auto& [id, c] : chunks)
            if (c) Mix_FreeChunk(c);
        for (auto& [id, m] : music)
            if (m) Mix_FreeMusic(m);
    }
};

// Either failure returns early with open_ false, which turns the mixer half of the other methods
// off.
SdlAudio::SdlAudio(std::string assetDir) : assetDir_(std::move(assetDir)), impl_(std::make_unique<Impl>()) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "audio: no audio system (%s); playing silently\n", SDL_GetError());
        return;
    }
    // Kept apart from open_ because the subsystem needs shutting down even when the device fails
    // to open.
    sdlInit_ = true;
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MID); // missing decoders only lose those formats
    // A sound font set in the environment wins over the default path.
    if (!std::getenv("SDL_SOUNDFONTS") && std::filesystem::exists(kSoundFont)) Mix_SetSoundFonts(kSoundFont);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::fprintf(stderr, "audio: no audio device (%s); playing silently\n", Mix_GetError());
        return;
    }
    open_ = true;
    // The device may settle on another rate or channel count than requested, and the resampling
    // needs the real one.
    Mix_QuerySpec(&impl_->frequency, &impl_->format, &impl_->channels);
    Mix_AllocateChannels(4);
    Mix_ReserveChannels(2); // effects and money are never taken by a free-channel play
    for (AudioChannel c : {AudioChannel::Music, AudioChannel::Effects, AudioChannel::Money}) ApplyVolume(c);
}

SdlAudio::~SdlAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    impl_.reset(); // free chunks and music while the mixer is still open
    if (open_) Mix_CloseAudio();
    if (sdlInit_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

// insert reports true only for a new key; the prefix on each key keeps different problems with one
// file apart.
void SdlAudio::LogOnce(const std::string& key, const std::string& message) {
    if (logged_.insert(key).second) std::fprintf(stderr, "audio: %s\n", message.c_str());
}

// Finds the file but does not decode it, so a broken file shows up only at its first play.
ClipId SdlAudio::Load(const std::string& resourcePath) {
    if (!SafeResourcePath(resourcePath)) {
        LogOnce("path:" + resourcePath, "refused resource path \"" + resourcePath + "\"");
        return 0;
    }
    for (const char* ext : {".wav", ".ogg", ".mid"}) {
        const std::string file = assetDir_ + "/" + resourcePath + ext;
        std::error_code ec;
        // The error_code overload makes an unreadable path count as absent instead of throwing.
        if (std::filesystem::is_regular_file(file, ec)) {
            const ClipId id = SilentAudio::Load(resourcePath);
            files_[id] = file;
            return id;
        }
    }
    LogOnce("missing:" + resourcePath, "no sound file for \"" + resourcePath + "\" in " + assetDir_);
    return 0;
}

// Empty for 0 or an id without a file, which the other methods use as their test for a playable
// clip.
std::string SdlAudio::ClipFile(ClipId clip) const {
    auto it = files_.find(clip);
    return it == files_.end() ? std::string() : it->second;
}

// Also fills the caches: it decodes the clip and builds the pitched copy on first request, and
// Play relies on that.
int SdlAudio::ChunkBytes(ClipId clip, float pitch) {
    if (!open_ || ClipFile(clip).empty()) return 0;
    // Same lookup as Play uses.
    auto base = impl_->chunks.find(clip);
    if (base == impl_->chunks.end()) {
        // Our own stream, closed here: this SDL_mixer leaks it when decoding fails.
        Mix_Chunk* c = nullptr;
        if (SDL_RWops* rw = SDL_RWFromFile(ClipFile(clip).c_str(), "rb")) {
            c = Mix_LoadWAV_RW(rw, 0);
            SDL_RWclose(rw);
        }
        if (!c) LogOnce("decode:" + ClipFile(clip), "cannot decode " + ClipFile(clip) + ": " + Mix_GetError());
        // A failed decode is stored as nullptr, so the file is not tried again.
        base = impl_->chunks.emplace(clip, c).first;
    }
    Mix_Chunk* chunk = base->second;
    if (!chunk) return 0;
    const int bucket = PitchBucket(pitch);
    // Resampling handles only signed 16-bit samples; in another format the plain chunk is used at
    // any pitch.
    if (bucket == 100 || impl_->format != AUDIO_S16SYS || impl_->channels <= 0) return static_cast<int>(chunk->alen);

    auto key = std::make_pair(clip, bucket);
    auto it = impl_->pitched.find(key);
    if (it == impl_->pitched.end()) {
        Impl::Pitched p;
        // A frame holds one sample per channel: in stereo that is 4 bytes, so 4000 bytes make 1000
        // frames.
        const size_t frames = chunk->alen / (sizeof(int16_t) * static_cast<size_t>(impl_->channels));
        // Uses the rounded bucket, not the raw pitch, so the copy does not depend on which pitch
        // asked first.
        p.samples = ResampleS16(reinterpret_cast<const int16_t*>(chunk->abuf), frames, impl_->channels,
                                static_cast<float>(bucket) / 100.0f);
        if (!p.samples.empty())
            p.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(p.samples.data()),
                                        static_cast<Uint32>(p.samples.size() * sizeof(int16_t)));
        // Moving the vector keeps its buffer, so the chunk's pointer into it stays valid; a copy
        // would leave it dangling.
        it = impl_->pitched.emplace(key, std::move(p)).first;
    }
    return it->second.chunk ? static_cast<int>(it->second.chunk->alen) : 0;
}

void SdlAudio::Play(AudioChannel channel, ClipId clip, bool loop) {
    SilentAudio::Play(channel, clip, loop);
    if (!open_) return;
    if (ClipFile(clip).empty()) {
        Stop(channel);
        return;
    }
    if (channel == AudioChannel::Music) {
        auto it = impl_->music.find(clip);
        if (it == impl_->music.end()) {
            Mix_Music* m = Mix_LoadMUS(ClipFile(clip).c_str());
            if (!m) LogOnce("music:" + ClipFile(clip), "cannot decode " + ClipFile(clip) + ": " + Mix_GetError());
            it = impl_->music.emplace(clip, m).first;
        }
        // Music takes a number of plays and channels a number of repeats, so 1 here and 0 below
        // both mean once.
        if (it->second) Mix_PlayMusic(it->second, loop ? -1 : 1);
        ApplyVolume(channel);
        return;
    }
    // After this the plain chunk is cached and not null, and so is any pitched copy looked up
    // below.
    if (ChunkBytes(clip, Pitch(channel)) <= 0) return;
    const int bucket = PitchBucket(Pitch(channel));
    Mix_Chunk* chunk = impl_->chunks[clip];
    if (bucket != 100 && impl_->format == AUDIO_S16SYS) {
        auto it = impl_->pitched.find({clip, bucket});
        if (it != impl_->pitched.end() && it->second.chunk) chunk = it->second.chunk;
    }
    Mix_PlayChannel(MixChannel(channel), chunk, loop ? -1 : 0);
    ApplyVolume(channel);
}

// A clip without a file is recorded as 0, so Current reports no clip.
void SdlAudio::SetClip(AudioChannel channel, ClipId clip) {
    SilentAudio::SetClip(channel, ClipFile(clip).empty() ? 0 : clip);
    if (!open_) return;
    if (channel == AudioChannel::Music)
        Mix_HaltMusic();
    else
        Mix_HaltChannel(MixChannel(channel));
}

void SdlAudio::Stop(AudioChannel channel) {
    SilentAudio::Stop(channel);
    if (!open_) return;
    if (channel == AudioChannel::Music)
        Mix_HaltMusic();
    else
        Mix_HaltChannel(MixChannel(channel));
}

void SdlAudio::Pause(AudioChannel channel, bool paused) {
    SilentAudio::Pause(channel, paused);
    if (!open_) return;
    if (channel == AudioChannel::Music) {
        if (paused) Mix_PauseMusic(); else Mix_ResumeMusic();
    } else {
        if (paused) Mix_Pause(MixChannel(channel)); else Mix_Resume(MixChannel(channel));
    }
}

// The base ignores non-finite values and clamps the rest; ApplyVolume then reads the stored
// result.
void SdlAudio::SetVolume(AudioChannel channel, float volume) {
    SilentAudio::SetVolume(channel, volume);
    ApplyVolume(channel);
}

void SdlAudio::SetMute(AudioChannel channel, bool mute) {
    SilentAudio::SetMute(channel, mute);
    ApplyVolume(channel);
}

void SdlAudio::ApplyVolume(AudioChannel channel) {
    if (!open_) return;
    // Mute sends 0 but leaves the stored volume alone, so unmuting restores it. With a mixer
    // maximum of 128, volume 0.5 becomes 64.
    const int v = IsMuted(channel) ? 0 : static_cast<int>(std::lround(Volume(channel) * MIX_MAX_VOLUME));
    if (channel == AudioChannel::Music)
        Mix_VolumeMusic(v);
    else
        Mix_Volume(MixChannel(channel), v);
}

// The base knows about stops and pauses, the mixer about clips that ran out; both must agree.
// Without a device a clip counts as playing until stopped.
bool SdlAudio::IsPlaying(AudioChannel channel) const {
    if (!SilentAudio::IsPlaying(channel)) return false;
    if (!open_) return true;
    if (channel == AudioChannel::Music) return Mix_PlayingMusic() != 0;
    return Mix_Playing(MixChannel(channel)) != 0;
}

} // namespace ie
