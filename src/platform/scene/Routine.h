#pragma once
// Routines: cooperative coroutines hosted by a Behaviour and resumed by the frame loop.
//
//   Routine GameManager::LevelRoutine() {
//       co_await WaitForSeconds(1.0f);       // game time: stands still while the time scale is 0
//       co_await WaitForNextFrame();         // one frame: keeps running while paused
//       co_await WaitUntil([&] { return _ready; });
//       co_await WaveRoutine();              // starts another routine and waits for its end
//   }
//   StartRoutine(LevelRoutine());
//
// A routine whose host is deactivated or destroyed never resumes; its frame is freed safely.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "platform/core/Coroutine.h"

namespace platform {

class Behaviour;
class Component;
class RoutineScheduler;

// What a timer calls when it ends (see RoutineScheduler::StartTimer): a plain function of its target.
using TimerAction = void (*)(Component& target);

namespace detail {

enum class RoutineWait { None, NextFrame, GameSeconds, RealSeconds, Until, While, Routine };

struct RoutineState {
    co::coroutine_handle<> handle;
    Behaviour* host = nullptr;
    RoutineScheduler* scheduler = nullptr;
    RoutineWait wait = RoutineWait::None;
    double until = 0.0;  // for the timed waits
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> awaited;
    int suspendedFrame = 0;
    std::uint64_t order = 0;  // start order among the scheduler's routines and timers
    bool executing = false;
    bool finished = false;
    bool stopRequested = false;
};

}  // namespace detail

// What StartRoutine returns: tells whether the routine still runs, and stops it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state) : _state(std::move(state)) {}
    bool IsRunning() const { return _state && !_state->finished; }
    explicit operator bool() const { return _state != nullptr; }
    const std::shared_ptr<detail::RoutineState>& state() const { return _state; }

    // Awaiting a handle waits until that routine has ended (or was stopped).
    bool await_ready() const noexcept { return !IsRunning(); }
    template <class Promise>
    void await_suspend(co::coroutine_handle<Promise> h) const {
        auto& self = *h.promise().state;
        self.wait = detail::RoutineWait::Routine;
        self.awaited = _state;
    }
    void await_resume() const noexcept {}

private:
    std::shared_ptr<detail::RoutineState> _state;
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        std::shared_ptr<detail::RoutineState> state = std::make_shared<detail::RoutineState>();

        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept {
            state->finished = true;
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception();
    };

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to a scheduler; the Routine object is empty afterwards.
    co::coroutine_handle<promise_type> Release() { return std::exchange(_handle, {}); }

    // `co_await SubRoutine()` inside a routine: runs it on the same host and waits for its end.
    struct Awaiter {
        co::coroutine_handle<promise_type> child;
        RoutineHandle started;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(co::coroutine_handle<promise_type> parent);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{Release(), {}}; }

private:
    explicit Routine(co::coroutine_handle<promise_type> handle) : _handle(handle) {}
    co::coroutine_handle<promise_type> _handle;
};

namespace detail {
// Awaitables share this shape: they set the routine's wait and always suspend.
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
    static RoutineState& StateOf(co::coroutine_handle<Routine::promise_type> h) { return *h.promise().state; }
};
}  // namespace detail

// Waits the given seconds of game time (scaled; stands still at time scale 0).
struct WaitForSeconds : detail::WaitBase {
    explicit WaitForSeconds(float s) : seconds(s) {}
    void await_suspend(co::coroutine_handle<Routine::promise_type> h) const;
    float seconds;
};

// Waits the given seconds of real time (runs while paused).
struct WaitForSecondsRealtime : detail::WaitBase {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    void await_suspend(co::coroutine_handle<Routine::promise_type> h) const;
    float seconds;
};

// Waits until the next frame's routine step (runs while paused).
struct WaitForNextFrame : detail::WaitBase {
    void await_suspend(co::coroutine_handle<Routine::promise_type> h) const;
};

// Tested once per frame, from the next frame on.
struct WaitUntil : detail::WaitBase {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    void await_suspend(co::coroutine_handle<Routine::promise_type> h);
    std::function<bool()> condition;
};

struct WaitWhile : detail::WaitBase {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    void await_suspend(co::coroutine_handle<Routine::promise_type> h);
    std::function<bool()> condition;
};

}  // namespace platform
