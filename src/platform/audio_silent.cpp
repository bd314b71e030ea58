// Bookkeeping audio without sound.
#include "platform/audio_silent.h"

#include <cmath>

namespace ie {

// Keeps one record per channel and a table of clip ids, and changes them as calls arrive without
// producing sound. Load hands out the ids, and the playback methods check an id by asking ClipPath
// for its path, where an empty answer means no clip. Play adds to the channel's count and to a
// shared history; the query methods just read the record back.
const char* AudioChannelName(AudioChannel channel) {
    switch (channel) {
    case AudioChannel::Music: return "Music";
    case AudioChannel::Effects: return "Effects";
    case AudioChannel::Money: return "Money";
    }
    return "?";
}

ClipId SilentAudio::Load(const std::string& resourcePath) {
    if (resourcePath.empty()) return 0;
    auto it = ids_.find(resourcePath);
    if (it != ids_.end()) return it->second;
    paths_.push_back(resourcePath);
    // The size after the push is the id, so the first path gets 1 and 0 stays free to mean no
    // clip.
    const ClipId id = static_cast<ClipId>(paths_.size());
    ids_.emplace(resourcePath, id);
    return id;
}

std::string SilentAudio::ClipPath(ClipId clip) const {
    if (clip <= 0 || static_cast<size_t>(clip) > paths_.size()) return "";
    return paths_[static_cast<size_t>(clip) - 1];
}

void SilentAudio::Play(AudioChannel channel, ClipId clip, bool loop) {
    Source& s = At(channel);
    // The previous clip, loop flag and play count stay as they were.
    if (ClipPath(clip).empty()) { // nothing to start: behaves as Stop
        s.playing = s.paused = false;
        return;
    }
    s.clip = clip;
    s.playing = true;
    s.paused = false;
    s.loop = loop;
    ++s.plays;
    history_.push_back(std::string(AudioChannelName(channel)) + ":" + ClipPath(clip));
}

void SilentAudio::SetClip(AudioChannel channel, ClipId clip) {
    Source& s = At(channel);
    s.playing = s.paused = false;
    // An unknown id is stored as 0, unlike in Play, which keeps the old clip.
    s.clip = ClipPath(clip).empty() ? 0 : clip;
}

void SilentAudio::Stop(AudioChannel channel) {
    Source& s = At(channel);
    s.playing = s.paused = false;
}

void SilentAudio::Pause(AudioChannel channel, bool paused) {
    Source& s = At(channel);
    // A stopped source ignores both pause and resume, so resuming cannot start it. Otherwise
    // exactly one of playing and paused is true afterwards.
    if (!s.playing && !s.paused) return;
    s.paused = paused;
    s.playing = !paused;
}

void SilentAudio::SetVolume(AudioChannel channel, float volume) {
    // NaN fails both comparisons below and would be stored as the volume.
    if (!std::isfinite(volume)) return;
    At(channel).volume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
}

void SilentAudio::SetPitch(AudioChannel channel, float pitch) {
    // A refused pitch leaves the old one in place; there is no upper limit here.
    if (!std::isfinite(pitch) || pitch <= 0.0f) return;
    At(channel).pitch = pitch;
}

void SilentAudio::SetMute(AudioChannel channel, bool mute) { At(channel).muted = mute; }
bool SilentAudio::IsMuted(AudioChannel channel) const { return At(channel).muted; }
bool SilentAudio::IsPlaying(AudioChannel channel) const { return At(channel).playing; }
ClipId SilentAudio::Current(AudioChannel channel) const { return At(channel).clip; }
float SilentAudio::Pitch(AudioChannel channel) const { return At(channel).pitch; }
int SilentAudio::PlayCount(AudioChannel channel) const { return At(channel).plays; }
float SilentAudio::Volume(AudioChannel channel) const { return At(channel).volume; }
bool SilentAudio::IsPaused(AudioChannel channel) const { return At(channel).paused; }
bool SilentAudio::IsLooping(AudioChannel channel) const { return At(channel).loop; }

void SilentAudio::MarkEnded(AudioChannel channel) {
    Source& s = At(channel);
    s.playing = s.paused = false;
}

} // namespace ie
