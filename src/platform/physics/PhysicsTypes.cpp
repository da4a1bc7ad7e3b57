/*
 * Ties each concrete physics component class to the string that names it in content, so changing a
 * string here cuts off content authored with the old one.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/assets/Fields.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace platform {

void RegisterPhysicsTypes() {
    RegisterComponent<SphereCollider>("SphereCollider");
    RegisterComponent<BoxCollider>("BoxCollider");
    RegisterComponent<CapsuleCollider>("CapsuleCollider");
    RegisterComponent<Rigidbody>("Rigidbody");
}

}  // namespace platform
