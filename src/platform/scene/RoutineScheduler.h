#pragma once
// Owns running routines and resumes them once per frame when what they wait for has come.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Routine.h"

namespace platform {

class Behaviour;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Behaviour& host, Routine routine);
    void Stop(const std::shared_ptr<detail::RoutineState>& state);
    void StopAll(Behaviour& host);
    // Resumes every routine whose wait is over; routines that end release their waiters in the same pass.
    void Tick();
    std::size_t runningCount() const;
    // Routines started since the scheduler was made (a start allocates the routine's frame).
    std::uint64_t startedCount() const { return _started; }

private:
    friend struct Routine::Awaiter;
    RoutineHandle Adopt(Behaviour& host, co::coroutine_handle<Routine::promise_type> handle);
    void Resume(const std::shared_ptr<detail::RoutineState>& state);
    bool IsReady(const detail::RoutineState& state) const;
    void Finish(detail::RoutineState& state);

    std::vector<std::shared_ptr<detail::RoutineState>> _running;
    std::uint64_t _started = 0;
    bool _ticking = false;
};

}  // namespace platform
