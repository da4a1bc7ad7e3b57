#pragma once
// The knockback receiver of a ragdoll muscle: besides the record, every knockback hits the muscle.

#include "Core/KnockbackReceiver.h"
#include "platform/packages/ragdoll/MuscleCollision.h"
#include "platform/scene/ObjRef.h"

namespace Core {

class MuscleKnockbackReceiver : public KnockbackReceiver {
public:
    // How strongly a knockback loosens the muscle from its pose.
    float unpin = 20.0f;

    void ReceiveKnockback(platform::Vector3 knockbackPosition, platform::Vector3 knockbackForce) override;

    platform::MuscleCollision* muscle() const { return _muscle.get(); }

    void Awake() override;

    template <class V>
    void Fields(V& v) {
        v("unpin", unpin);
    }

private:
    platform::ObjRef<platform::MuscleCollision> _muscle;
};

}  // namespace Core
