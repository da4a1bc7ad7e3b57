#include "platform/scene/Routine.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RoutineScheduler.h"

namespace platform {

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
