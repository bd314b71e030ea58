// Local rewarded videos: load delay, the order of events, and failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rewarded_video.h"

namespace ie {
namespace {

// Plays videos by hand-fed time: a test calls Load or Show, ticks the clock forward, then compares
// the recorded event names with the expected order. Events arrive through the listener while Tick
// runs, so a request alone records nothing. The recorder's listener captures its own address, so a
// Recorder must stay in place while the video it is attached to is ticked.
struct Recorder {
    std::vector<std::string> events;
    void Attach(LocalRewardedVideo& v) {
        v.SetListener([this](VideoEvent e) { events.push_back(VideoEventName(e)); });
    }
};

void Advance(LocalRewardedVideo& v, float seconds, float step = 0.1f) {
    for (float t = 0; t < seconds - 1e-4f; t += step) v.Tick(step);
}

TEST(LocalRewardedVideo, LoadThenWatchToTheEnd) {
    LocalRewardedVideo v(3.0f, 0.5f);
    Recorder rec;
    rec.Attach(v);
    v.Initialize("app");
    v.Load("unit");
    EXPECT_FALSE(v.IsLoaded());
    Advance(v, 0.4f);
    EXPECT_FALSE(v.IsLoaded());
    EXPECT_TRUE(rec.events.empty());
    // Total time is now 0.6, past the 0.5 load delay; at 0.4 it was still short.
    Advance(v, 0.2f);
    EXPECT_TRUE(v.IsLoaded());
    EXPECT_EQ(rec.events, (std::vector<std::string>{"Loaded"}));

    v.Show();
    EXPECT_TRUE(v.Showing());
    EXPECT_FALSE(v.IsLoaded()); // a video is used up by showing it
    Advance(v, 1.5f);
    // 1.5 of 3.0 seconds is half. The tolerance exceeds one tick, which is worth about 0.033.
    EXPECT_NEAR(v.Progress(), 0.5f, 0.05f);
    EXPECT_EQ(rec.events.size(), 1u);
    Advance(v, 1.6f);
    EXPECT_FALSE(v.Showing());
    EXPECT_EQ(v.Progress(), 0.0f);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"Loaded", "Rewarded", "Closed"}));
}

TEST(LocalRewardedVideo, FailuresComeFromTickNotFromTheCall) {
    struct Case {
        const char* name;
        std::string appId, unit;
        bool failKnob;
    } cases[] = {
        {"empty unit", "app", "", false},
        {"not initialised", "", "unit", false},
        {"told to fail", "app", "unit", true},
    };
    for (const Case& c : cases) {
        LocalRewardedVideo v(3.0f, 0.5f);
        Recorder rec;
        rec.Attach(v);
        // An empty appId stands for a caller that never initialises.
        if (!c.appId.empty()) v.Initialize(c.appId);
        v.SetFailLoads(c.failKnob);
        v.Load(c.unit);
        Advance(v, 1.0f);
        EXPECT_FALSE(v.IsLoaded()) << c.name;
        EXPECT_EQ(rec.events, (std::vector<std::string>{"Failed"})) << c.name;
    }
}

TEST(LocalRewardedVideo, ShowWithoutVideoFailsAndDismissClosesWithoutReward) {
    LocalRewardedVideo v(3.0f, 0.5f);
    Recorder rec;
    rec.Attach(v);
    v.Initialize("app");
    v.Show();
    EXPECT_TRUE(rec.events.empty());
    // A tick of zero length is enough to deliver the pending failure; no time has to pass.
    v.Tick(0.0f);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"Failed"}));
    EXPECT_FALSE(v.Showing());

    rec.events.clear();
    v.Load("unit");
    Advance(v, 0.6f);
    v.Show();
    Advance(v, 1.0f);
    v.Dismiss();
    v.Tick(0.1f);
    // Only about 1 of 3 seconds was watched, so Rewarded is absent.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"Loaded", "Closed"}));
    // The earlier Show that failed is not counted.
    EXPECT_EQ(v.Shows(), 1);
}

TEST(LocalRewardedVideo, ListenerMayLoadAgainOnClosed) {
    LocalRewardedVideo v(1.0f, 0.5f);
    std::vector<std::string> events;
    v.SetListener([&](VideoEvent e) {
        events.push_back(VideoEventName(e));
        // Calls back into the video from inside its own event, so the Closed step must leave it
        // ready to accept a new load.
        if (e == VideoEvent::Closed) v.Load("unit");
    });
    v.Initialize("app");
    v.Load("unit");
    Advance(v, 0.6f);
    v.Show();
    Advance(v, 1.1f);
    // Gives the second load its own 0.5 second delay.
    Advance(v, 0.6f);
    EXPECT_EQ(events, (std::vector<std::string>{"Loaded", "Rewarded", "Closed", "Loaded"}));
    EXPECT_TRUE(v.IsLoaded());
    EXPECT_EQ(v.Loads(), 2);
}

} // namespace
} // namespace ie
