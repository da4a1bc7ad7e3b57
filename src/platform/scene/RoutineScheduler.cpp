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

// Timer storage kept from the start, so a scene's usual number of pending timers never grows it.
constexpr std::size_t kTimerReserve = 256;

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
    state->order = _nextOrder++;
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
    std::vector<std::shared_ptr<detail::RoutineState>> owned;
    owned.swap(host._routines);  // a routine started while these stop goes to a list of its own
    for (auto& state : owned)
        Stop(state);
    // The host's list gets its storage back for the routines of its next life (a pooled enemy).
    owned.clear();
    if (host._routines.empty()) host._routines.swap(owned);
    if (host._timerCount > 0) CancelTimers(host);
}

// ---- timers ----------------------------------------------------------------------------------

namespace {
// Orders the deadline heap so that its front is the earliest deadline, the first started among equals.
struct LaterTimer {
    template <class T>
    bool operator()(const T& a, const T& b) const {
        return a.until != b.until ? a.until > b.until : a.order > b.order;
    }
};
}  // namespace

void RoutineScheduler::StartTimer(Behaviour& host, float seconds, Component& target, TimerAction action) {
    if (!action || !host.gameObject().activeInHierarchy()) return;
    if (_newTimers.capacity() == 0) {
        _newTimers.reserve(kTimerReserve);
        _timers.reserve(kTimerReserve);
        _dueTimers.reserve(kTimerReserve);
    }
    Timer& timer = _newTimers.emplace_back();
    timer.until = Time::timeAsDouble() + static_cast<double>(seconds);
    timer.order = _nextOrder++;
    timer.startFrame = Time::frameCount();
    timer.host = &host;
    timer.target = &target;
    timer.action = action;
    ++host._timerCount;
}

void RoutineScheduler::CancelTimers(Behaviour& host) {
    const auto ofHost = [&host](const Timer& timer) { return timer.host.get() == &host; };
    std::erase_if(_newTimers, ofHost);
    if (std::erase_if(_timers, ofHost) > 0) std::make_heap(_timers.begin(), _timers.end(), LaterTimer{});
    for (std::size_t i = _nextDueTimer; i < _dueTimers.size(); ++i) {
        if (ofHost(_dueTimers[i])) _dueTimers[i].cancelled = true;
    }
    host._timerCount = 0;
}

void RoutineScheduler::TakeDueTimers() {
    const int frame = Time::frameCount();
    // Timers started in an earlier frame join the deadline heap; those of this frame wait for the next.
    std::size_t kept = 0;
    for (Timer& timer : _newTimers) {
        if (timer.startFrame < frame) {
            _timers.push_back(std::move(timer));
            std::push_heap(_timers.begin(), _timers.end(), LaterTimer{});
        } else {
            _newTimers[kept++] = std::move(timer);
        }
    }
    _newTimers.erase(_newTimers.begin() + static_cast<std::ptrdiff_t>(kept), _newTimers.end());
    const double now = Time::timeAsDouble() + kTimeTolerance;
    while (!_timers.empty() && _timers.front().until <= now) {
        std::pop_heap(_timers.begin(), _timers.end(), LaterTimer{});
        _dueTimers.push_back(std::move(_timers.back()));
        _timers.pop_back();
    }
    std::sort(_dueTimers.begin(), _dueTimers.end(),
              [](const Timer& a, const Timer& b) { return a.order < b.order; });
    _nextDueTimer = 0;
}

bool RoutineScheduler::CallDueTimersBefore(std::uint64_t order) {
    bool called = false;
    while (_nextDueTimer < _dueTimers.size() && _dueTimers[_nextDueTimer].order < order) {
        Timer& timer = _dueTimers[_nextDueTimer++];
        Behaviour* host = timer.host.get();
        if (timer.cancelled || !host) continue;
        --host->_timerCount;
        called = true;
        if (Component* target = timer.target.get()) timer.action(*target);
    }
    return called;
}

std::size_t RoutineScheduler::timerCount() const {
    std::size_t due = 0;
    for (std::size_t i = _nextDueTimer; i < _dueTimers.size(); ++i)
        due += _dueTimers[i].cancelled ? 0 : 1;
    return _newTimers.size() + _timers.size() + due;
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
    TakeDueTimers();
    // A routine that ends releases the routines waiting for it within the same step, so chains of
    // nested routines do not lose a frame per level. Due timers are called in the first pass, each
    // where a routine started at its place would have been resumed.
    for (int pass = 0; pass < 64; ++pass) {
        bool someEnded = false;
        for (std::size_t i = 0; i < _running.size(); ++i) {
            const std::shared_ptr<detail::RoutineState> state = _running[i];
            if (pass == 0 && CallDueTimersBefore(state->order)) someEnded = true;
            if (state->finished || state->executing) continue;
            if (pass > 0 && state->wait != detail::RoutineWait::Routine) continue;
            if (!IsReady(*state)) continue;
            Resume(state);
            someEnded = someEnded || state->finished;
        }
        if (pass == 0 && CallDueTimersBefore(UINT64_MAX)) someEnded = true;
        if (!someEnded) break;
    }
    _running.erase(
        std::remove_if(_running.begin(), _running.end(), [](const auto& s) { return s->finished; }),
        _running.end());
    _dueTimers.clear();
    _nextDueTimer = 0;
    _ticking = false;
}

std::size_t RoutineScheduler::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(_running.begin(), _running.end(), [](const auto& s) { return !s->finished; }));
}

}  // namespace platform
