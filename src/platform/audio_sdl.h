// Sound through SDL2_mixer: music as a mixer music stream, effects and money sounds each on
// a reserved mixer channel, so volume, pitch and mute apply per source. When no audio device
// opens (a machine without a sound card) everything still works silently.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "platform/audio_silent.h"

namespace ie {

class SdlAudio final : public SilentAudio {
public:
    // assetDir: where "music/info" is looked up as music/info.wav, .ogg, then .mid.
    explicit SdlAudio(std::string assetDir);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool Available() const { return open_; } ///< false: the device did not open, silent

    // 0 (and one log line per path) when no file exists for the path.
    ClipId Load(const std::string& resourcePath) override;
    void Play(AudioChannel channel, ClipId clip, bool loop = false) override;
    void SetClip(AudioChannel channel, ClipId clip) override;
    void Stop(AudioChannel channel) override;
    void Pause(AudioChannel channel, bool paused) override;
    void SetVolume(AudioChannel channel, float volume) override;
    void SetMute(AudioChannel channel, bool mute) override;
    bool IsPlaying(AudioChannel channel) const override; ///< also false once a clip ended

    std::string ClipFile(ClipId clip) const; ///< the file behind a clip
    // Bytes of the sound an effect plays for clip at pitch (the resampled copy when pitch is
    // not 1); 0 when the device is closed or the clip does not decode. Tests use it.
    int ChunkBytes(ClipId clip, float pitch);

private:
    struct Impl;
    void ApplyVolume(AudioChannel channel);
    void LogOnce(const std::string& key, const std::string& message);

    std::string assetDir_;
    bool sdlInit_ = false, open_ = false;
    std::unique_ptr<Impl> impl_;
    std::map<ClipId, std::string> files_;
    std::set<std::string> logged_;
};

} // namespace ie
