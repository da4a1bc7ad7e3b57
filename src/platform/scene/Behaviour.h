#pragma once
// A component with an enabled flag and per-frame work; hosts routines.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace platform {

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabledSelf(); }
    void SetEnabled(bool enabled) { SetEnabledSelf(enabled); }

    // Runs the routine at once up to its first wait. Fails with an error (and an empty handle) when
    // this behaviour's object is not active.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    // Calls action(target) after `seconds` of game time, as a routine of this behaviour waiting that
    // long would, without making a routine (RoutineScheduler::StartTimer). Fails as StartRoutine does.
    void StartTimer(float seconds, Component& target, TimerAction action);
    // Room for `count` routines running at once, made now rather than at the first start.
    void ReserveRoutines(std::size_t count) { _routines.reserve(count); }

private:
    friend class RoutineScheduler;
    std::vector<std::shared_ptr<detail::RoutineState>> _routines;
    std::uint32_t _timerCount = 0;  // pending timers
};

}  // namespace platform
