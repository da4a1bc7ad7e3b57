#pragma once
// A component with an enabled flag and per-frame work; hosts routines.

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

private:
    friend class RoutineScheduler;
    std::vector<std::shared_ptr<detail::RoutineState>> _routines;
};

}  // namespace platform
