#include "platform/scene/Routine.h"

#include <array>
#include <exception>
#include <new>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define RUNNER_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define RUNNER_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define RUNNER_POISON(p, n) ((void)(p), (void)(n))
#define RUNNER_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RoutineScheduler.h"

namespace platform {
namespace detail {
namespace {

constexpr std::size_t kStep = 64;
constexpr std::size_t kSteps = 64;  // up to 4 KB

struct FreeBlock {
    FreeBlock* next;
};

// The free blocks of this thread, by step; handed back to the heap when the thread ends.
struct RoutineMemory {
    std::array<FreeBlock*, kSteps> free{};
    ~RoutineMemory() {
        for (FreeBlock*& head : free) {
            while (head) {
                RUNNER_UNPOISON(head, sizeof(FreeBlock));
                FreeBlock* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
    }
};

thread_local RoutineMemory t_memory;

std::size_t StepOf(std::size_t size) {
    return (size + kStep - 1) / kStep;  // 1 .. kSteps for the kept sizes
}

}  // namespace

void* AllocateRoutineMemory(std::size_t size) {
    const std::size_t step = StepOf(size);
    if (step == 0 || step > kSteps) return ::operator new(size);
    FreeBlock*& head = t_memory.free[step - 1];
    if (!head) {
        // More routines of this size at once than ever before (enemies coming onto the road, each
        // waiting on its point): two more blocks go to its list, so that a crowd that keeps growing
        // seldom allocates again.
        for (int spare = 0; spare < 2; ++spare)
            FreeRoutineMemory(::operator new(step * kStep), step * kStep);
        return ::operator new(step * kStep);
    }
    FreeBlock* block = head;
    RUNNER_UNPOISON(block, step * kStep);
    head = block->next;
    return block;
}

void FreeRoutineMemory(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t step = StepOf(size);
    if (step == 0 || step > kSteps) {
        ::operator delete(block);
        return;
    }
    FreeBlock*& head = t_memory.free[step - 1];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = head;
    head = freed;
    // Only the link stays readable: a routine frame used after its end shows in a sanitised build.
    RUNNER_POISON(reinterpret_cast<char*>(block) + sizeof(FreeBlock), step * kStep - sizeof(FreeBlock));
}

}  // namespace detail

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("A routine ended with an exception: " + what, state->host);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

bool Routine::Awaiter::await_suspend(co::coroutine_handle<promise_type> parent) {
    detail::RoutineState& self = *parent.promise().state;
    if (!child || !self.scheduler || !self.host) return false;
    started = self.scheduler->Adopt(*self.host, std::exchange(child, {}));
    if (!started.IsRunning()) return false;  // ended without waiting: carry on at once
    self.wait = detail::RoutineWait::Routine;
    self.awaited = started.state();
    return true;
}

void WaitForSeconds::await_suspend(co::coroutine_handle<Routine::promise_type> h) const {
    auto& state = StateOf(h);
    state.wait = detail::RoutineWait::GameSeconds;
    state.until = Time::timeAsDouble() + static_cast<double>(seconds);
}

void WaitForSecondsRealtime::await_suspend(co::coroutine_handle<Routine::promise_type> h) const {
    auto& state = StateOf(h);
    state.wait = detail::RoutineWait::RealSeconds;
    state.until = static_cast<double>(Time::unscaledTime()) + static_cast<double>(seconds);
}

void WaitForNextFrame::await_suspend(co::coroutine_handle<Routine::promise_type> h) const {
    StateOf(h).wait = detail::RoutineWait::NextFrame;
}

void WaitUntil::await_suspend(co::coroutine_handle<Routine::promise_type> h) {
    auto& state = StateOf(h);
    state.wait = detail::RoutineWait::Until;
    state.condition = std::move(condition);
}

void WaitWhile::await_suspend(co::coroutine_handle<Routine::promise_type> h) {
    auto& state = StateOf(h);
    state.wait = detail::RoutineWait::While;
    state.condition = std::move(condition);
}

}  // namespace platform
