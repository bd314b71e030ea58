// How long the window's frame loop sleeps after a frame: out the rest of the frame, or less
// when the engine has a deadline (the end of a pause) sooner.
#pragma once

namespace ie::app {

// Seconds of real time from the frame's start until the engine's deadline: the game time
// still to go, at the engine's time scale. Infinity when there is none or time stands still.
double SecondsToDeadline(double deadline, double engineTime, float timeScale);

// The sleep after a frame. Waiting for input goes in whole milliseconds, a little short of
// the mark: a frame may start a little early, and a deadline's last part is slept exactly
// (untilDeadline seconds from the start of the wait) so its frame finds it due, not late.
struct FrameWait {
    int inputMs = 0;            ///< wait this long for input (0: not at all)
    double untilDeadline = -1;  ///< then, unless input came, sleep until this (< 0: no deadline)
};

// frameLeft: seconds of the frame still to go; deadlineIn: seconds until the engine's next
// deadline.
FrameWait PlanFrameWait(double frameLeft, double deadlineIn);

} // namespace ie::app
