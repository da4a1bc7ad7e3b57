#pragma once
// Owns running routines and resumes them once per frame when what they wait for has come. Also keeps
// timers: a game-time wait followed by one call, without a coroutine, for the many short timers of a
// frame (effects that remove themselves) that would otherwise allocate a routine each.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/ObjRef.h"
#include "platform/scene/Routine.h"

namespace platform {

class Behaviour;
class Component;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Behaviour& host, Routine routine);
    void Stop(const std::shared_ptr<detail::RoutineState>& state);
    // Stops the host's routines and timers.
    void StopAll(Behaviour& host);
    // Calls action(target) when `seconds` of game time have passed, in the frame a routine's
    // WaitForSeconds(seconds) started now would end, if the target still exists then. The timer belongs
    // to the host like a routine: it ends with the host's routines (StopAll, switch-off, destruction) and
    // is called in start order among the routines and timers that end in the same frame. Starting one
    // allocates nothing once the scheduler's storage has grown to the number pending.
    void StartTimer(Behaviour& host, float seconds, Component& target, TimerAction action);
    // Resumes every routine whose wait is over and calls the timers that are due; routines that end
    // release their waiters in the same pass.
    void Tick();
    std::size_t runningCount() const;
    std::size_t timerCount() const;
    // Routines started since the scheduler was made (a start may allocate the routine's frame).
    std::uint64_t startedCount() const { return _started; }

private:
    friend struct Routine::Awaiter;
    struct Timer {
        double until = 0.0;
        std::uint64_t order = 0;
        int startFrame = 0;
        bool cancelled = false;
        ObjRef<Behaviour> host;
        ObjRef<Component> target;
        TimerAction action = nullptr;
    };

    RoutineHandle Adopt(Behaviour& host, co::coroutine_handle<Routine::promise_type> handle);
    void Resume(const std::shared_ptr<detail::RoutineState>& state);
    bool IsReady(const detail::RoutineState& state) const;
    void Finish(detail::RoutineState& state);
    void CancelTimers(Behaviour& host);
    // Moves the timers due in this frame to _dueTimers, in start order.
    void TakeDueTimers();
    // Calls the due timers started before `order`; true when it called any.
    bool CallDueTimersBefore(std::uint64_t order);

    std::vector<std::shared_ptr<detail::RoutineState>> _running;
    std::uint64_t _started = 0;
    std::uint64_t _nextOrder = 0;
    bool _ticking = false;
    // Timers started in this frame (due from the next one on), the others as a heap on (until, order),
    // and those being called in this tick.
    std::vector<Timer> _newTimers;
    std::vector<Timer> _timers;
    std::vector<Timer> _dueTimers;
    std::size_t _nextDueTimer = 0;
};

}  // namespace platform
