/*
 * Checks the layer of the other collider's object against the mask and raises Triggered only for
 * contacts that pass.
 */
#include "Core/CollisionEvent.h"

#include <cstdint>

#include "Core/Utils/TarvoUtils.h"
#include "platform/scene/GameObject.h"

namespace Core {

void CollisionEvent::OnTriggerEnter(platform::Collider& other) {
    if (!Utils::TarvoUtils::CheckCollision(static_cast<std::int32_t>(_layerMask.value),
                                           other.gameObject().layer())) {
        return;
    }
    Triggered.Raise(other);
}

}  // namespace Core
