#pragma once
// A collider that can be pushed: turns every knockback into a record and tells the body's owner.

#include "Core/KnockBack.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"

namespace Core {

class KnockbackReceiver : public platform::Behaviour {
public:
    platform::Event<const KnockBack&> KnockbackReceived;

    virtual void ReceiveKnockback(platform::Vector3 knockbackPosition, platform::Vector3 knockbackForce);
};

}  // namespace Core
