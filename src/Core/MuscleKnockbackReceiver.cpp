/*
 * Passes each knockback to the base receiver and then, as a hit, to the muscle that Awake found.
 */
#include "Core/MuscleKnockbackReceiver.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace Core {

void MuscleKnockbackReceiver::Awake() {
    _muscle = GetComponent<platform::MuscleCollision>();
    if (!_muscle) {
        platform::Log::Error(
            "[MuscleKnockbackReceiver] There is no MuscleCollision on " + gameObject().name(), &gameObject());
    }
}

void MuscleKnockbackReceiver::ReceiveKnockback(platform::Vector3 knockbackPosition,
                                               platform::Vector3 knockbackForce) {
    KnockbackReceiver::ReceiveKnockback(knockbackPosition, knockbackForce);
    // Without a muscle, which Awake only logs, the base class still gets the knockback; Hit takes
    // the force before the position.
    if (platform::MuscleCollision* target = _muscle.get())
        target->Hit(unpin, knockbackForce, knockbackPosition);
}

}  // namespace Core
