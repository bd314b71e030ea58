// The window's frame loop: how long it sleeps between frames, and when it wakes early for
// the engine's next deadline.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/frame_pacing.h"

namespace ie::app {
namespace {

constexpr double kNone = std::numeric_limits<double>::infinity();

TEST(FramePacing, SleepsOutTheFrameOrWakesForASoonerDeadline) {
    struct Case {
        double frameLeft, deadlineIn;
        int inputMs;
        double untilDeadline;
        const char* why;
    };
    const Case cases[] = {
        {0.0150, kNone, 15, -1, "no deadline: the rest of the frame, rounded down"},
        {0.0150, 0.0200, 15, -1, "a deadline after the next frame waits for that frame"},
        {0.0150, 0.0150, 15, -1, "a deadline on the next frame is that frame's"},
        {0.0150, 0.0042, 3, 0.0042, "a sooner deadline: input waited a millisecond short, then slept exactly"},
        {0.0150, 0.0012, 0, 0.0012, "a deadline within two milliseconds is slept exactly"},
        {0.0150, 0.0, 0, -1, "a deadline due now runs the frame at once"},
        {0.0150, -0.003, 0, -1, "a deadline passed while the frame drew runs the frame at once"},
        {0.0008, kNone, 0, -1, "less than a millisecond of the frame left: no sleep"},
        {-0.004, kNone, 0, -1, "a frame that overran its time: no sleep"},
        {-0.004, 0.002, 0, -1, "an overrun frame with a deadline ahead does not wait for it"},
    };
    for (const Case& c : cases) {
        const FrameWait w = PlanFrameWait(c.frameLeft, c.deadlineIn);
        EXPECT_EQ(w.inputMs, c.inputMs) << c.why;
        EXPECT_DOUBLE_EQ(w.untilDeadline, c.untilDeadline) << c.why;
    }
}

TEST(FramePacing, DeadlineInRealSecondsFollowsTheTimeScale) {
    struct Case {
        double deadline, now;
        float timeScale;
        double seconds;
    };
    const Case cases[] = {
        {5.0, 4.99, 1.0f, 0.01},
        {5.0, 4.99, 2.0f, 0.005}, // game time runs twice as fast: half the real wait
        {5.0, 4.99, 0.5f, 0.02},
        {5.0, 4.99, 0.0f, kNone},  // paused: the deadline never comes
        {5.0, 4.99, -1.0f, kNone},
        {kNone, 4.99, 1.0f, kNone},
    };
    for (const Case& c : cases) {
        const double got = SecondsToDeadline(c.deadline, c.now, c.timeScale);
        if (std::isinf(c.seconds)) EXPECT_EQ(got, c.seconds) << "scale " << c.timeScale;
        else EXPECT_NEAR(got, c.seconds, 1e-12) << "scale " << c.timeScale;
    }
}

} // namespace
} // namespace ie::app
