// Routines: waits in scaled seconds, next-frame waits, nesting, requests, and stopping.
#include <gtest/gtest.h>

#include <limits>

#include "engine/fakes.h"

namespace ie::test {
namespace {

// Runs until it is stopped from outside. The count goes up after each wait, so starting the
// routine counts nothing, and the counter must outlive it.
Routine Tick(int* counter, float every) {
    while (true) {
        co_await Wait(every);
        ++*counter;
    }
}

// Frame numbers reach at least 1 once a frame has run, so callers set *frame to 0 beforehand and
// read 0 as "has not resumed".
Routine RecordFrameAfterWait(Engine* e, float seconds, uint64_t* frame) {
    co_await Wait(seconds);
    *frame = e->frameCount();
}

// Adds no hooks of its own; it gives routines an owner whose node controls their life.
struct Host : Behaviour {};

TEST(Routines, StopWhenTheNodeIsDeactivatedOrDestroyed) {
    Engine e({});
    Node* a = e.sceneRoot().CreateChild("A");
    Node* b = e.sceneRoot().CreateChild("B");
    Host* ha = a->AddBehaviour<Host>();
    Host* hb = b->AddBehaviour<Host>();
    int ca = 0, cb = 0;
    ha->StartRoutine(Tick(&ca, 0.1f));
    hb->StartRoutine(Tick(&cb, 0.1f));
    // Each frame covers exactly one wait of 0.1, so three frames make three ticks.
    for (int i = 0; i < 3; ++i) e.Frame(0.1f);
    EXPECT_EQ(ca, 3);
    EXPECT_EQ(cb, 3);

    // Deactivation drops the routines at once, without waiting for a frame, whereas Destroy below
    // marks the node and frees it during the next frame.
    a->SetActive(false);
    EXPECT_EQ(ha->RunningRoutines(), 0);
    e.Destroy(b);
    e.Frame(0.1f); // b's routine is skipped once marked, then freed with it
    a->SetActive(true);
    for (int i = 0; i < 3; ++i) e.Frame(0.1f);
    EXPECT_EQ(ca, 3) << "a stopped routine does not come back on reactivation";
    EXPECT_EQ(cb, 3);
}

Routine HideOwnNodeThenWait(Node* n, int* after) {
    co_await NextFrame();
    // The coroutine is still executing when it gets stopped, so its frame has to stay alive until
    // the next co_await hands control back. It is not resumed from there, and the increment is not
    // reached.
    n->SetActive(false); // stops this very routine while it runs
    co_await Wait(0.0f);
    ++*after;
}

TEST(Routines, StoppingItselfFromInsideIsSafe) {
    Engine e({});
    Node* n = e.sceneRoot().CreateChild("N");
    Host* h = n->AddBehaviour<Host>();
    int after = 0;
    h->StartRoutine(HideOwnNodeThenWait(n, &after));
    for (int i = 0; i < 4; ++i) e.Frame(0.1f);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(h->RunningRoutines(), 0);
}

TEST(Routines, WaitCountsScaledGameSeconds) {
    struct Case {
        float dt, timeScale, wait;
        uint64_t frame; // the frame in which the routine goes on
    };
    // The expected frame is the wait divided by dt times timeScale: 1.0 / (0.1 * 2) = 5, 0.5 /
    // (0.1 * 0.5) = 10 and 0.2 / (1/60) = 12. Zero and negative waits still cost one frame.
    const Case cases[] = {
        {0.1f, 1.0f, 0.5f, 5},
        {0.1f, 2.0f, 1.0f, 5},       // twice as fast
        {0.1f, 0.5f, 0.5f, 10},      // half speed
        {1.0f / 60, 1.0f, 0.2f, 12}, // float steps still land on the 12th frame
        {0.1f, 1.0f, 0.0f, 1},       // a zero wait goes on next frame
        {0.1f, 1.0f, -3.0f, 1},
        {0.1f, 0.0f, 0.1f, 0},       // paused: never
    };
    for (const Case& c : cases) {
        // A fresh engine for each case restarts the frame count at 0, which the expected numbers
        // rely on.
        Engine e({});
        e.timeScale = c.timeScale;
        Host* h = e.sceneRoot().CreateChild("N")->AddBehaviour<Host>();
        uint64_t frame = 0;
        h->StartRoutine(RecordFrameAfterWait(&e, c.wait, &frame));
        // The cap ends the paused case, where the routine does not resume and frame keeps its 0.
        for (int i = 0; i < 30 && frame == 0; ++i) e.Frame(c.dt);
        EXPECT_EQ(frame, c.frame) << "dt " << c.dt << " scale " << c.timeScale << " wait " << c.wait;
    }
}

// A free routine whose arguments could fill the scheduling state's first fields.
Routine WaitThenRecord(double seconds, uint64_t* frame, Engine* e) {
    co_await Wait(static_cast<float>(seconds));
    *frame = e->frameCount();
}

TEST(Routines, ArgumentsNeverSetTheSchedulingState) {
    Engine e({});
    Host* h = e.sceneRoot().CreateChild("N")->AddBehaviour<Host>();
    uint64_t frame = 0;
    h->StartRoutine(WaitThenRecord(0.5, &frame, &e));
    for (int i = 0; i < 30 && frame == 0; ++i) e.Frame(0.1f);
    EXPECT_EQ(frame, 5u) << "the first wait lasts its seconds, not one frame";
}

TEST(Routines, NeverResumedInTheFrameTheySuspendedIn) {
    Engine e({});
    Host* h = e.sceneRoot().CreateChild("N")->AddBehaviour<Host>();
    // Starts a routine on another behaviour from Update, which runs before the routine pass of the
    // same frame. A zero wait begun in frame 2 could then look due at once; it has to go on in
    // frame 3. The three pointers have no defaults and must be set before the first frame.
    struct Starter : Behaviour {
        Host* host;
        uint64_t* frame;
        Engine* e;
        void Update(float) override {
            if (e->frameCount() == 2) host->StartRoutine(RecordFrameAfterWait(e, 0.0f, frame));
        }
    };
    uint64_t frame = 0;
    auto* s = e.sceneRoot().CreateChild("S")->AddBehaviour<Starter>();
    s->host = h;
    s->frame = &frame;
    s->e = &e;
    for (int i = 0; i < 4; ++i) e.Frame(0.1f);
    EXPECT_EQ(frame, 3u);
}

// Runs at once up to the first wait and finishes two frames after it began.
Routine Inner(EventLog* log, Engine* e) {
    log->Add("inner@" + std::to_string(e->frameCount()));
    co_await NextFrame();
    co_await NextFrame();
    log->Add("inner-done@" + std::to_string(e->frameCount()));
}

Routine Outer(EventLog* log, Engine* e) {
    log->Add("outer@" + std::to_string(e->frameCount()));
    // The inner routine starts inside this await, in the same frame, and when it ends the outer
    // one goes on in that frame too. No frame is lost at either handover.
    co_await Inner(log, e);
    log->Add("back@" + std::to_string(e->frameCount()));
    co_await Inner(log, e);
    co_await Wait(0.1f);
    log->Add("end@" + std::to_string(e->frameCount()));
}

TEST(Routines, AwaitingAnotherRoutineRunsItToTheEnd) {
    EventLog log;
    Engine e({});
    Host* h = e.sceneRoot().CreateChild("N")->AddBehaviour<Host>();
    h->StartRoutine(Outer(&log, &e));
    for (int i = 0; i < 8; ++i) e.Frame(0.1f);
    // Start at 0, plus two frames for the first Inner gives 2; the second Inner begins at 2 and
    // ends at 4; the wait of 0.1 adds one more frame, giving 5.
    EXPECT_EQ(log.Join(), "outer@0 inner@0 inner-done@2 back@2 inner@2 inner-done@4 end@5");
    EXPECT_EQ(h->RunningRoutines(), 0);
}

TEST(Routines, StoppingAnOuterRoutineFreesTheInnerOne) {
    EventLog log;
    Engine e({});
    Node* n = e.sceneRoot().CreateChild("N");
    Host* h = n->AddBehaviour<Host>();
    h->StartRoutine(Outer(&log, &e));
    // After one frame Inner sits between its two waits, so the stop hits an outer routine that is
    // suspended on a suspended inner one. Without the stop, "inner-done@2" would appear in the
    // frames below.
    e.Frame(0.1f);
    h->StopAllRoutines(); // the sanitizer build catches a leaked or double-freed frame
    for (int i = 0; i < 4; ++i) e.Frame(0.1f);
    EXPECT_EQ(log.Join(), "outer@0 inner@0");
}

// The url is taken by value so that it lives in the coroutine frame for as long as the request is
// pending.
Routine Fetch(std::string url, EventLog* log, Engine* e) {
    HttpResult r = co_await HttpGet(url);
    log->Add((r.ok ? "ok:" : "fail:") + (r.ok ? r.body : r.error) + "@" + std::to_string(e->frameCount()));
}

TEST(Routines, HttpGetResumesWhenTheAnswerArrives) {
    EventLog log;
    ManualHttp http;
    Services s;
    s.http = &http;
    Engine e(s);
    Host* h = e.sceneRoot().CreateChild("N")->AddBehaviour<Host>();
    h->StartRoutine(Fetch("https://example.test/time.php", &log, &e));
    // The request goes out while StartRoutine runs, before any frame, because the routine runs
    // directly to its first wait.
    ASSERT_EQ(http.requests.size(), 1u);
    EXPECT_EQ(http.requests[0].url, "https://example.test/time.php");
    e.Frame(0.1f);
    e.Frame(0.1f);
    EXPECT_EQ(log.Join(), "");
    // Two frames have passed, so an answer given now is picked up by the third, hence "@3".
    http.Answer(0, HttpResult{true, 200, "2026-12-23T09:41:00Z", ""});
    e.Frame(0.1f); // polled before the routines of the same frame
    EXPECT_EQ(log.Join(), "ok:2026-12-23T09:41:00Z@3");
    EXPECT_GE(http.polls, 3);
}

TEST(Routines, LateAnswerToADestroyedRoutineIsHarmless) {
    EventLog log;
    ManualHttp http;
    Services s;
    s.http = &http;
    Engine e(s);
    Node* n = e.sceneRoot().CreateChild("N");
    n->AddBehaviour<Host>()->StartRoutine(Fetch("u1", &log, &e));
    // The request is already out when the node is destroyed. The frame below frees node and
    // routine, and the answer comes after that, with nobody left to receive it.
    e.Destroy(n);
    e.Frame(0.1f);
    ASSERT_EQ(e.sceneRoot().childCount(), 0u);
    http.Answer(0, HttpResult{true, 200, "late", ""});
    e.Frame(0.1f); // the callback must not touch the freed coroutine
    EXPECT_EQ(log.Join(), "");
}

TEST(Routines, HttpGetWithoutAServiceFails) {
    EventLog log;
    Engine e({});
    e.sceneRoot().CreateChild("N")->AddBehaviour<Host>()->StartRoutine(Fetch("u", &log, &e));
    e.Frame(0.1f);
    // Even without a service the failure arrives as an ordinary result with ok false, one frame
    // later, so callers need a single code path for both cases.
    EXPECT_EQ(log.Join(), "fail:no HTTP service@1");
}

// The argument is a point in time, not a duration as with Wait, which is what lets the engine
// report it as a deadline.
Routine WaitUntilThen(double at, int* done) {
    co_await WaitUntil(at);
    ++*done;
}

Routine NestedWaitUntil(double at) {
    co_await NextFrame();
    // The time goes in as a parameter, since a capture would be lost with the temporary lambda.
    // The first wait above delays the nested one by a frame, so the deadline becomes visible after
    // the next Frame call.
    co_await [](double t) -> Routine { co_await WaitUntil(t); }(at);
}

TEST(Routines, NextDeadlineIsTheSoonestWaitUntilASetTime) {
    // Infinity stands for "no deadline", so taking the minimum over all waits needs no special
    // case.
    constexpr double kNone = std::numeric_limits<double>::infinity();
    EventLog log;
    ManualHttp http;
    Services s;
    s.http = &http;
    Engine e(s);
    EXPECT_EQ(e.NextDeadline(), kNone) << "nothing waits";

    Node* n = e.sceneRoot().CreateChild("N");
    Host* h = n->AddBehaviour<Host>();
    h->StartRoutine(Fetch("u", &log, &e));
    h->StartRoutine([]() -> Routine { co_await NextFrame(); }());
    int ticks = 0;
    h->StartRoutine(Tick(&ticks, 0.3f));
    e.Destroy(n->CreateChild("Spark"), 0.05f);
    EXPECT_EQ(e.NextDeadline(), kNone)
        << "answers, frames, relative waits and delayed destroys end with a frame, not at a set time";
    e.Frame(0.1f);

    int done = 0;
    h->StartRoutine(WaitUntilThen(5.0, &done));
    // The ticking routine is still waiting at this point but does not count, because its wait is
    // relative.
    EXPECT_DOUBLE_EQ(e.NextDeadline(), 5.0);
    Node* later = e.sceneRoot().CreateChild("Later");
    later->AddBehaviour<Host>()->StartRoutine(NestedWaitUntil(2.5));
    e.Frame(0.1f);
    EXPECT_DOUBLE_EQ(e.NextDeadline(), 2.5) << "the innermost routine's wait counts";
    later->SetActive(false); // its routines stop
    EXPECT_DOUBLE_EQ(e.NextDeadline(), 5.0);
    while (done == 0 && e.frameCount() < 100) e.Frame(0.1f);
    EXPECT_EQ(done, 1);
    // Fifty frames of 0.1 make up the 5.0, well within the cap of 100, and the 0.3 waits end about
    // 16 times in that span.
    EXPECT_GT(ticks, 10);
    EXPECT_EQ(e.NextDeadline(), kNone) << "a set time reached is gone; the ticking waits stay relative";
}

TEST(Routines, RefusedOnAnInactiveNode) {
    Engine e({});
    Node* n = e.sceneRoot().CreateChild("N");
    Host* h = n->AddBehaviour<Host>();
    n->SetActive(false);
    int c = 0;
    // The refused routine is not kept for later: nothing is queued for the moment the node becomes
    // active again.
    h->StartRoutine(Tick(&c, 0.1f));
    EXPECT_EQ(h->RunningRoutines(), 0);
    Host loose; // not in any tree
    loose.StartRoutine(Tick(&c, 0.1f));
    EXPECT_EQ(loose.RunningRoutines(), 0);
}

} // namespace
} // namespace ie::test
