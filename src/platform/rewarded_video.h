// The game's own rewarded-video provider: a short in-game "video" the frontend draws from
// Showing() and Progress(). Loading takes a moment of Tick time; watching to the end
// rewards, and every video that was shown ends with Closed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace ie {

class LocalRewardedVideo final : public IRewardedVideo {
public:
    explicit LocalRewardedVideo(float videoSeconds = 3.0f, float loadSeconds = 0.5f);

    // An empty appId makes every later load fail.
    void Initialize(const std::string& appId) override;
    // Loaded after loadSeconds of Tick time; Failed instead when not initialised, the unit
    // is empty or failing loads are switched on. A load while one is pending restarts it.
    void Load(const std::string& adUnitId) override;
    bool IsLoaded() const override { return loaded_; }
    // Plays the loaded video (and uses it up). Without one, Failed.
    void Show() override;
    void SetListener(std::function<void(VideoEvent)> listener) override { listener_ = std::move(listener); }
    // Advances loading and playing, then delivers the events raised since the last Tick.
    void Tick(float dt) override;
    bool Showing() const override { return showing_; }
    float Progress() const override;

    // The viewer closes the video early: Closed without Rewarded.
    void Dismiss();

    // Test knobs.
    void SetFailLoads(bool fail) { failLoads_ = fail; }
    void SetVideoSeconds(float seconds) { videoSeconds_ = seconds > 0.0f ? seconds : 0.0f; }
    const std::string& AppId() const { return appId_; }
    const std::string& LastUnitId() const { return unitId_; }
    int Loads() const { return loads_; }  ///< Load calls so far
    int Shows() const { return shows_; }  ///< videos actually started

private:
    void Raise(VideoEvent e) { queued_.push_back(e); }

    float videoSeconds_, loadSeconds_;
    std::string appId_, unitId_;
    bool initialized_ = false, failLoads_ = false;
    bool loading_ = false, loaded_ = false, showing_ = false;
    float loadLeft_ = 0.0f, played_ = 0.0f;
    int loads_ = 0, shows_ = 0;
    std::vector<VideoEvent> queued_;
    std::function<void(VideoEvent)> listener_;
};

const char* VideoEventName(VideoEvent e);

} // namespace ie
