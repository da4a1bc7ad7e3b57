/*
 * Binds the muscle and controller component classes to the literal type names under which the
 * asset module knows them.
 */
#include "platform/packages/ragdoll/RagdollTypes.h"

#include "platform/assets/Fields.h"
#include "platform/packages/ragdoll/MuscleCollision.h"
#include "platform/packages/ragdoll/RagdollController.h"

namespace platform {

void RegisterRagdollTypes() {
    RegisterComponent<MuscleCollision>("MuscleCollision");
    RegisterComponent<RagdollController>("RagdollController");
}

}  // namespace platform
