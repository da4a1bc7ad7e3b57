#include "platform/packages/ragdoll/RagdollTypes.h"

#include "platform/assets/Fields.h"
#include "platform/packages/ragdoll/MuscleCollision.h"

namespace platform {

void RegisterRagdollTypes() { RegisterComponent<MuscleCollision>("MuscleCollision"); }

}  // namespace platform
