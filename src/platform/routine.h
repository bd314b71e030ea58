// Routines: C++20 coroutines owned by a behaviour. They count seconds of game time and
// stop when their behaviour is destroyed or its node is deactivated.
//
//   Routine Blink() { co_await Wait(0.2f); ...; co_await NextFrame(); ... }
//   StartRoutine(Blink());
//
// A started routine runs at once up to its first co_await, then is resumed by the engine
// in the routine step of a later frame (never in the frame it suspended in). A routine can
// await another one: `co_await Fade();` runs Fade to its end before going on.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "platform/services.h"

namespace ie {

class Behaviour;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        // Declared, so the routine's own arguments never initialise the fields below: a
        // promise without a constructor is an aggregate, and a routine taking (seconds,
        // pointer) would start with a wake time and a frame wait of its arguments.
        promise_type() noexcept {}

        // Scheduling state, read by the engine on the innermost awaiting routine.
        double wakeAt = 0.0;          ///< engine time at which to resume
        bool wakeAtSetTime = false;   ///< wakeAt is a set time (WaitUntil), worth waking for
        bool waitingFrame = false;    ///< resume next frame
        bool waitingHttp = false;     ///< resume when httpDone is set
        bool httpDone = false;
        HttpResult httpResult;
        std::shared_ptr<char> httpToken; ///< a request's callback only lands while its token lives
        Handle child;                 ///< the routine this one is awaiting, if any
        Handle continuation;          ///< the routine awaiting this one, if any

        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) const noexcept {
                Handle c = h.promise().continuation;
                if (!c) return std::noop_coroutine();
                c.promise().child = nullptr;
                return c;
            }
            void await_resume() const noexcept {}
        };

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Reset(); h_ = o.h_; o.h_ = nullptr; }
        return *this;
    }
    ~Routine() { Reset(); }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }
    Handle Release() { auto h = h_; h_ = nullptr; return h; }

    // `co_await Sub();` inside another routine: Sub runs now, the caller goes on when it ends.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) const noexcept {
            child.promise().continuation = parent;
            parent.promise().child = child;
            return child;
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const noexcept { return Awaiter{h_}; }

private:
    void Reset() { if (h_) { h_.destroy(); h_ = nullptr; } }
    Handle h_;
};

// The engine clock that awaiters read, in game seconds. Defined by the engine; 0 without one.
double RoutineTimeNow();

struct Wait {
    float seconds;
    explicit Wait(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wakeAt = RoutineTimeNow() + seconds; }
    void await_resume() const noexcept {}
};

// Waits until the engine clock reaches `at`: a chain of pauses measured from one start adds
// up to their total, where chained Waits would each add the part of a frame they overshot.
// A frontend that sleeps between frames wakes for this time (Engine::NextDeadline); a Wait
// ends with the first frame after it.
struct WaitUntil {
    double at;
    explicit WaitUntil(double t) : at(t) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wakeAt = at;
        h.promise().wakeAtSetTime = true;
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitingFrame = true; }
    void await_resume() const noexcept {}
};

// co_await HttpGet(url) yields the HttpResult once the response is back on the main thread.
// Without an HTTP service it yields a failed result.
struct HttpGet {
    std::string url;
    Routine::Handle handle;
    explicit HttpGet(std::string u) : url(std::move(u)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    HttpResult await_resume() { return std::move(handle.promise().httpResult); }
};

} // namespace ie
