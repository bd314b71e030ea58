// Routines: C++20 coroutines owned by a behaviour. They count seconds of game time and
// stop when their behaviour is destroyed or its node is deactivated.
//
//   Routine Blink() { co_await Wait(0.2f); ...; co_await NextFrame(); ... }
//   StartRoutine(Blink());
#pragma once

#include <coroutine>
#include <exception>
#include <string>

#include "platform/services.h"

namespace ie {

class Behaviour;

class Routine {
public:
    struct promise_type {
        // Scheduling state, read by the engine.
        float wakeAt = 0.0f;          ///< engine time at which to resume
        bool waitingFrame = false;    ///< resume next frame
        bool waitingHttp = false;     ///< resume when httpDone is set
        bool httpDone = false;
        HttpResult httpResult;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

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

private:
    void Reset() { if (h_) { h_.destroy(); h_ = nullptr; } }
    Handle h_;
};

// The engine clock that awaiters read. Defined by the engine.
float RoutineClockNow();

struct Wait {
    float seconds;
    explicit Wait(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wakeAt = RoutineClockNow() + seconds; }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitingFrame = true; }
    void await_resume() const noexcept {}
};

// co_await HttpGet(url) yields the HttpResult once the response is back on the main thread.
struct HttpGet {
    std::string url;
    Routine::Handle handle;
    explicit HttpGet(std::string u) : url(std::move(u)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    HttpResult await_resume() { return std::move(handle.promise().httpResult); }
};

} // namespace ie
