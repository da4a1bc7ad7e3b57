#pragma once
// One knockback as it was received: where the push came from, its force, when, and by which receiver.

#include "platform/core/Math.h"
#include "platform/scene/ObjRef.h"

namespace Core {

class KnockbackReceiver;

struct KnockBack {
    platform::Vector3 position{0.0f};
    platform::Vector3 force{0.0f};
    float time = 0.0f;  // game time of receipt
    platform::ObjRef<KnockbackReceiver> receiver;

    // Gives the same push to the same receiver again (a new record with the time of now); nothing when
    // the receiver is gone.
    void HitReceiver() const;
};

}  // namespace Core
