/*
 * Ties component classes to the names content uses for them, in one call that has to come before
 * any content naming these types is loaded. Engine-side types go first, then movement, hit
 * receivers and timed destruction.
 */
#include "Core/CoreTypes.h"

#include "Core/CollisionEvent.h"
#include "Core/KnockbackReceiver.h"
#include "Core/Movement/ForwardMovement.h"
#include "Core/Movement/ForwardMovementRigidbody.h"
#include "Core/Movement/Movement.h"
#include "Core/Movement/ParabolicMovementRigidbody.h"
#include "Core/Movement/TargetMovement.h"
#include "Core/MuscleKnockbackReceiver.h"
#include "Core/Utils/DestroyAfterSeconds.h"
#include "gameplay/DamageReceiver.h"
#include "platform/assets/Fields.h"
#include "platform/packages/ragdoll/RagdollTypes.h"
#include "platform/render/TrailRenderer.h"

namespace Game {

void RegisterCoreTypes() {
    platform::RegisterRagdollTypes();
    // The trail type may already have been registered elsewhere, so it is added only when the
    // lookup finds nothing.
    if (!platform::ComponentTypeOf<platform::TrailRenderer>()) {
        platform::RegisterComponent<platform::TrailRenderer>("TrailRenderer");
    }

    // The string is the name content refers to, independent of the C++ name: a class can be
    // renamed freely, but a changed string breaks content that uses it. BaseMovement has no entry
    // because its protected constructor makes it a base only.
    platform::RegisterComponent<Core::Movement::ForwardMovement>("ForwardMovement");
    platform::RegisterComponent<Core::Movement::TargetMovement>("TargetMovement");
    platform::RegisterComponent<Core::Movement::ForwardMovementRigidbody>("ForwardMovementRigidbody");
    platform::RegisterComponent<Core::Movement::ParabolicMovementRigidbody>("ParabolicMovementRigidbody");
    platform::RegisterComponent<Core::Movement::Movement>("Movement");

    platform::RegisterComponent<Core::KnockbackReceiver>("KnockbackReceiver");
    platform::RegisterComponent<Core::MuscleKnockbackReceiver>("MuscleKnockbackReceiver");
    platform::RegisterComponent<Core::CollisionEvent>("CollisionEvent");
    platform::RegisterComponent<DamageReceiver>("DamageReceiver");

    platform::RegisterComponent<Core::Utils::DestroyAfterSeconds>("DestroyAfterSeconds");
}

}  // namespace Game
