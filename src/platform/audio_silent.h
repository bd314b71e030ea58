// Audio that makes no sound and remembers everything asked of it: tests, headless runs and
// the fallback when no audio device opens.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/services.h"

namespace ie {

class SilentAudio : public IAudio {
public:
    // Any non-empty path gets an id (the same path the same id): there are no files here.
    ClipId Load(const std::string& resourcePath) override;
    // Starts clip on channel (0 stops it). Playing while muted still counts: the source
    // plays silently, as a muted source does. A clip stays playing until stopped.
    void Play(AudioChannel channel, ClipId clip, bool loop = false) override;
    void SetClip(AudioChannel channel, ClipId clip) override;
    void Stop(AudioChannel channel) override;
    void Pause(AudioChannel channel, bool paused) override;
    void SetVolume(AudioChannel channel, float volume) override; ///< clamped to 0..1
    void SetPitch(AudioChannel channel, float pitch) override;
    void SetMute(AudioChannel channel, bool mute) override;
    bool IsMuted(AudioChannel channel) const override;
    bool IsPlaying(AudioChannel channel) const override; ///< false while paused
    ClipId Current(AudioChannel channel) const override;
    float Pitch(AudioChannel channel) const override;
    int PlayCount(AudioChannel channel) const override;

    float Volume(AudioChannel channel) const;
    bool IsPaused(AudioChannel channel) const;
    bool IsLooping(AudioChannel channel) const;
    std::string ClipPath(ClipId clip) const; ///< "" for 0 or an unknown id
    std::string CurrentPath(AudioChannel channel) const { return ClipPath(Current(channel)); }
    // Every start as "channel:path", oldest first ("Effects:sfx/click").
    const std::vector<std::string>& History() const { return history_; }

protected:
    // The real device ends clips on its own; it reports that here.
    void MarkEnded(AudioChannel channel);

private:
    struct Source {
        ClipId clip = 0;
        bool playing = false, paused = false, loop = false, muted = false;
        float volume = 1.0f, pitch = 1.0f;
        int plays = 0;
    };
    Source& At(AudioChannel c) { return sources_[static_cast<size_t>(c)]; }
    const Source& At(AudioChannel c) const { return sources_[static_cast<size_t>(c)]; }

    std::array<Source, 3> sources_{};
    std::map<std::string, ClipId> ids_;
    std::vector<std::string> paths_; ///< index id - 1
    std::vector<std::string> history_;
};

const char* AudioChannelName(AudioChannel channel);

} // namespace ie
