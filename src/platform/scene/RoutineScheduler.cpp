#include "platform/scene/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

// Timed waits end at the first frame whose time reaches the target, allowing for the rounding of
// summed frame times (50 frames of 0.02 s must make one second).
constexpr double kTimeTolerance = 1e-5;

}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& state : _running) {
        if (!state->executing) Finish(*state);
    }
}

RoutineHandle RoutineScheduler::Start(Behaviour& host, Routine routine) {
    auto handle = routine.Release();
    if (!handle) return {};
    return Adopt(host, handle);
}

RoutineHandle RoutineScheduler::Adopt(Behaviour& host, co::coroutine_handle<Routine::promise_type> handle) {
    std::shared_ptr<detail::RoutineState> state = handle.promise().state;
    ++_started;
    state->handle = handle;
    state->host = &host;
    state->scheduler = this;
    if (!host.gameObject().activeInHierarchy()) {
        Finish(*state);
        return RoutineHandle(state);
    }
    auto& owned = host._routines;
    owned.erase(std::remove_if(owned.begin(), owned.end(), [](const auto& s) { return s->finished; }),
                owned.end());
    owned.push_back(state);
    _running.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

void RoutineScheduler::Resume(const std::shared_ptr<detail::RoutineState>& state) {
    if (state->finished || state->executing) return;
    state->wait = detail::RoutineWait::None;
    state->awaited.reset();
    state->executing = true;
    state->handle.resume();
    state->executing = false;
    state->suspendedFrame = Time::frameCount();
    if (state->finished || state->stopRequested) Finish(*state);
}

void RoutineScheduler::Finish(detail::RoutineState& state) {
    state.finished = true;
    if (state.handle) {
        state.handle.destroy();
        state.handle = nullptr;
    }
    state.awaited.reset();
    state.condition = nullptr;
}

void RoutineScheduler::Stop(const std::shared_ptr<detail::RoutineState>& state) {
    if (!state || state->finished) return;
    if (state->executing) {
        state->stopRequested = true;  // freed as soon as it suspends
        return;
    }
    Finish(*state);
}

void RoutineScheduler::StopAll(Behaviour& host) {
    auto owned = std::move(host._routines);
    host._routines.clear();
    for (auto& state : owned)
        Stop(state);
}

bool RoutineScheduler::IsReady(const detail::RoutineState& state) const {
    using detail::RoutineWait;
    const bool laterFrame = Time::frameCount() > state.suspendedFrame;
    switch (state.wait) {
        case RoutineWait::None:
            return laterFrame;
        case RoutineWait::NextFrame:
            return laterFrame;
        case RoutineWait::GameSeconds:
            return laterFrame && Time::timeAsDouble() + kTimeTolerance >= state.until;
        case RoutineWait::RealSeconds:
            return laterFrame && static_cast<double>(Time::unscaledTime()) + kTimeTolerance >= state.until;
        case RoutineWait::Until:
            return laterFrame && (!state.condition || state.condition());
        case RoutineWait::While:
            return laterFrame && (!state.condition || !state.condition());
        case RoutineWait::Routine:
            return !state.awaited || state.awaited->finished;
    }
    return false;
}

void RoutineScheduler::Tick() {
    if (_ticking) return;
    _ticking = true;
    // A routine that ends releases the routines waiting for it within the same step, so chains of
    // nested routines do not lose a frame per level.
    for (int pass = 0; pass < 64; ++pass) {
        bool someEnded = false;
        for (std::size_t i = 0; i < _running.size(); ++i) {
            const std::shared_ptr<detail::RoutineState> state = _running[i];
            if (state->finished || state->executing) continue;
            if (pass > 0 && state->wait != detail::RoutineWait::Routine) continue;
            if (!IsReady(*state)) continue;
            Resume(state);
            someEnded = someEnded || state->finished;
        }
        if (!someEnded) break;
    }
    _running.erase(
        std::remove_if(_running.begin(), _running.end(), [](const auto& s) { return s->finished; }),
        _running.end());
    _ticking = false;
}

std::size_t RoutineScheduler::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(_running.begin(), _running.end(), [](const auto& s) { return !s->finished; }));
}

}  // namespace platform
