/*
 * Sizes the magnet's object as base size times modifier and makes itself the target of
 * collectables that enter its trigger.
 */
#include "gameplay/MagnetCollider.h"

#include <cstdint>

#include "Core/Utils/TarvoUtils.h"
#include "gameplay/Collectable.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

void MagnetCollider::Awake() {
    // The object's own scale becomes the base here, replacing a size set before Awake.
    _baseSize = transform().localScale();
    UpdateScale();
}

void MagnetCollider::SetBaseRadius(const platform::Vector3& size) {
    _baseSize = size;
    UpdateScale();
}

void MagnetCollider::SetRadiusModifier(float sizeModifier) {
    _scaleMod = sizeModifier;
    UpdateScale();
}

void MagnetCollider::UpdateScale() {
    // A base of 2 with modifier 1.5 gives 3; starting from the base keeps repeated modifiers from
    // compounding.
    transform().SetLocalScale(_baseSize * _scaleMod);
}

void MagnetCollider::OnTriggerEnter(platform::Collider& other) {
    platform::GameObject& object = other.gameObject();
    if (!Core::Utils::TarvoUtils::CheckCollision(static_cast<std::int32_t>(_collectableMask.value),
                                                 object.layer())) {
        return;
    }
    Collectable* collectable = object.GetComponent<Collectable>();
    if (collectable && collectable->Type() != CollectableType::Chest) collectable->SetMagnetTarget(this);
}
