/*
 * Stamps a push with the game time and this receiver, then raises it. The record is a local, so
 * listeners must copy it to keep it.
 */
#include "Core/KnockbackReceiver.h"

#include "platform/core/Time.h"

namespace Core {

void KnockbackReceiver::ReceiveKnockback(platform::Vector3 knockbackPosition,
                                         platform::Vector3 knockbackForce) {
    const KnockBack record{knockbackPosition, knockbackForce, platform::Time::time(), this};
    KnockbackReceived.Raise(record);
}

}  // namespace Core
