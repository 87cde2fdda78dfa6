// Resumable routines as C++20 coroutines: a component starts one, it runs at once to its first wait, and the
// world resumes it when the wait is over. Owned by the component; ends with it or when its object is deactivated.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Coroutine.h"

namespace engine {

class World;

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, Until, PhysicsStep };

// What a suspended routine waits for; filled in by the awaitables below.
struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;  // game or real time at which a timed wait ends
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        float pendingSeconds = 0;  // set by an awaitable, converted to an absolute time by the scheduler
        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = o.handle_;
            o.handle_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = nullptr;
    }
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    float seconds = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().wait.kind = kind;
        h.promise().pendingSeconds = seconds;
        h.promise().wait.predicate = std::move(predicate);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the routine phase of the next frame.
inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame}; }
// Resumes in the first frame whose scaled game time reaches now + s.
inline detail::WaitAwaiter WaitForSeconds(float s) { return {WaitKind::Seconds, s}; }
// Same with real (unscaled) time; runs through time scale 0.
inline detail::WaitAwaiter WaitForSecondsRealtime(float s) { return {WaitKind::SecondsRealtime, s}; }
// Checked once per frame in the routine phase, starting the frame after the wait begins.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> pred) { return {WaitKind::Until, 0, std::move(pred)}; }
inline detail::WaitAwaiter WaitWhile(std::function<bool()> pred) {
    return {WaitKind::Until, 0, [p = std::move(pred)] { return !p(); }};
}
// Resumes right after the next physics step (after its trigger events).
inline detail::WaitAwaiter WaitForPhysicsStep() { return {WaitKind::PhysicsStep}; }

// Identifies a started routine for StopRoutine; reads as finished once it ended or was stopped.
struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

}  // namespace engine
