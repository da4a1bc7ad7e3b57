#pragma once
// A ragdoll: the muscles below its object, held together by joints to their parent muscles. Alive, the
// muscles hold the body's pose on their pins. Freeze() lets the body go limp: the muscles leave their
// pins and their places in the hierarchy (so that each body moves on its own, kept together by the
// joints), the body falls, and once it lies still (or after the settle time) every muscle freezes where
// it lies. A hit on a frozen muscle brings the body back to falling. Resurrect() puts every muscle back
// into its pose under its own parent, pinned again.

#include <cstddef>
#include <vector>

#include "platform/core/Math.h"
#include "platform/packages/ragdoll/MuscleCollision.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"
#include "platform/scene/Transform.h"

namespace platform {

enum class RagdollState { Alive, Dead, Frozen };

const char* ToString(RagdollState state);

class RagdollController : public Behaviour {
public:
    // The muscles below this object, own object first, then depth-first in child order.
    std::vector<MuscleCollision*> muscles() const;
    RagdollState state() const { return _state; }
    bool IsAlive() const { return _state == RagdollState::Alive; }

    // Goes limp and falls; freezes once it lies still. Nothing when it is not alive.
    void Freeze();
    // Every muscle back into its pose, pinned, at rest; alive again.
    void Resurrect();

    // Seconds a limp body may take to come to rest before it is frozen anyway.
    float settleTime() const { return _settleTime; }

    void Awake() override;
    void FixedUpdate() override;

    std::string TypeName() const override { return "RagdollController"; }

    template <class V>
    void Fields(V& v) {
        v("_settleTime", _settleTime);
    }

private:
    friend class MuscleCollision;

    struct Joint {
        std::size_t muscle;
        std::size_t parent;  // index of the nearest muscle above it
        float length;
    };
    struct Placement {
        ObjRef<Transform> parent;
        int siblingIndex = 0;
    };

    void FindMuscles();
    void GoLimp();
    void HoldJoints(float step);
    bool LiesStill() const;
    void FreezeWhereItLies();
    // A hit on one of the muscles (before it acts): a frozen body falls again.
    void OnMuscleHit();

    std::vector<ObjRef<MuscleCollision>> _muscles;
    std::vector<Placement> _placements;  // where each muscle sits in the hierarchy while alive
    std::vector<Joint> _joints;
    RagdollState _state = RagdollState::Alive;
    float _settleTime = 3.0f;
    float _limpTime = 0.0f;
};

}  // namespace platform
