/*
 * Derives the light's direction from its transform on each call.
 */
#include "platform/render/Light.h"

#include "platform/scene/Transform.h"

namespace platform {

Vector3 Light::direction() const {
    return transform().forward();
}

}  // namespace platform
