// Local rewarded-video provider: timers advanced by Tick, events delivered from Tick.
#include "platform/rewarded_video.h"

#include <cmath>

namespace ie {

// Plays rewarded video as plain timers: Load starts a countdown, Show starts playback, and Tick
// advances both. Raised events wait in a queue that Tick alone hands to the listener, so Load,
// Show and Dismiss never call back into their caller. A non-empty app id must be set by the time a
// countdown ends, or that load fails.
const char* VideoEventName(VideoEvent e) {
    switch (e) {
    case VideoEvent::Loaded: return "Loaded";
    case VideoEvent::Failed: return "Failed";
    case VideoEvent::Rewarded: return "Rewarded";
    case VideoEvent::Closed: return "Closed";
    }
    return "?";
}

LocalRewardedVideo::LocalRewardedVideo(float videoSeconds, float loadSeconds)
    : videoSeconds_(videoSeconds > 0.0f ? videoSeconds : 0.0f), loadSeconds_(loadSeconds > 0.0f ? loadSeconds : 0.0f) {}

void LocalRewardedVideo::Initialize(const std::string& appId) {
    appId_ = appId;
    initialized_ = !appId.empty();
}

void LocalRewardedVideo::Load(const std::string& adUnitId) {
    ++loads_;
    unitId_ = adUnitId;
    // loaded_ stays as it is, so a video already loaded can be shown during the new load, whose
    // outcome then overwrites it.
    loading_ = true;
    loadLeft_ = loadSeconds_;
}

void LocalRewardedVideo::Show() {
    if (!loaded_ || showing_) {
        Raise(VideoEvent::Failed);
        return;
    }
    loaded_ = false;
    showing_ = true;
    played_ = 0.0f;
    ++shows_;
}

void LocalRewardedVideo::Dismiss() {
    if (!showing_) return;
    showing_ = false;
    played_ = 0.0f;
    Raise(VideoEvent::Closed);
}

float LocalRewardedVideo::Progress() const {
    if (!showing_) return 0.0f;
    if (videoSeconds_ <= 0.0f) return 1.0f;
    const float p = played_ / videoSeconds_;
    return p > 1.0f ? 1.0f : p;
}

void LocalRewardedVideo::Tick(float dt) {
    // A NaN would stick in loadLeft_ or played_, and the comparisons that end a load or a video
    // would never hold again.
    if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
    if (loading_) {
        loadLeft_ -= dt;
        if (loadLeft_ <= 0.0f) {
            loading_ = false;
            if (!initialized_ || unitId_.empty() || failLoads_) {
                loaded_ = false;
                Raise(VideoEvent::Failed);
            } else {
                loaded_ = true;
                Raise(VideoEvent::Loaded);
            }
        }
    }
    if (showing_) {
        played_ += dt;
        // A zero-length video ends here on the first Tick after Show.
        if (played_ >= videoSeconds_) {
            showing_ = false;
            played_ = 0.0f;
            Raise(VideoEvent::Rewarded);
            Raise(VideoEvent::Closed);
        }
    }
    // Listeners may load or show again; what they raise waits for the next Tick.
    std::vector<VideoEvent> events;
    events.swap(queued_);
    for (VideoEvent e : events)
        if (listener_) listener_(e);
}

} // namespace ie
