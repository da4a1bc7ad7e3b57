/*
 * Shifts its object by movementVector times the frame time, so the vector is in units per second.
 */
#include "Core/Movement/Movement.h"

#include "platform/core/Time.h"
#include "platform/scene/Transform.h"

namespace Core::Movement {

void Movement::Update() {
    platform::Transform& own = transform();
    own.SetPosition(own.position() + movementVector * platform::Time::deltaTime());
}

}  // namespace Core::Movement
