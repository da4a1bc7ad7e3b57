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

#include <cstddef>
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

// Memory for routine frames and their states, kept for reuse once a routine has ended: blocks in steps of
// 64 bytes up to 4 KB, one free list per step and thread. A game that starts routines all the time then
// allocates only while each step grows to its peak; larger blocks go to the heap as usual.
void* AllocateRoutineMemory(std::size_t size);
void FreeRoutineMemory(void* block, std::size_t size) noexcept;

template <class T>
struct RoutineMemoryAllocator {
    using value_type = T;
    RoutineMemoryAllocator() = default;
    template <class U>
    RoutineMemoryAllocator(const RoutineMemoryAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(AllocateRoutineMemory(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { FreeRoutineMemory(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const RoutineMemoryAllocator<U>&) const noexcept {
        return true;
    }
};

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
        std::shared_ptr<detail::RoutineState> state =
            std::allocate_shared<detail::RoutineState>(detail::RoutineMemoryAllocator<detail::RoutineState>{});

        static void* operator new(std::size_t size) { return detail::AllocateRoutineMemory(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            detail::FreeRoutineMemory(frame, size);
        }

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
