#include "Core/KnockBack.h"

#include "Core/KnockbackReceiver.h"

namespace Core {

void KnockBack::HitReceiver() const {
    // Copies first: the call may overwrite the record this is (the owner keeps the newest one).
    const platform::Vector3 knockbackPosition = position;
    const platform::Vector3 knockbackForce = force;
    if (KnockbackReceiver* target = receiver.get())
        target->ReceiveKnockback(knockbackPosition, knockbackForce);
}

}  // namespace Core
