#include "app/frame_pacing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ie::app {

double SecondsToDeadline(double deadline, double engineTime, float timeScale) {
    if (!(timeScale > 0) || !std::isfinite(timeScale) || !std::isfinite(deadline))
        return std::numeric_limits<double>::infinity();
    return (deadline - engineTime) / timeScale;
}

FrameWait PlanFrameWait(double frameLeft, double deadlineIn) {
    FrameWait w;
    if (deadlineIn < frameLeft) {
        if (deadlineIn <= 0) return w; // due already: the next frame runs at once
        // The input wait may overrun its milliseconds by about one: it stops one short.
        w.inputMs = std::max(0, static_cast<int>(deadlineIn * 1000.0) - 1);
        w.untilDeadline = deadlineIn;
        return w;
    }
    if (frameLeft > 0.001) w.inputMs = static_cast<int>(frameLeft * 1000.0);
    return w;
}

} // namespace ie::app
