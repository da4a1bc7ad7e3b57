/*
 * Steers a pickup through its ForwardMovement: Awake finds or adds that component, and Update
 * turns its direction towards the magnet target while there is one. Its end goes through a
 * replaceable callback, with plain destruction as the default.
 */
#include "gameplay/Collectable.h"

#include "gameplay/MagnetCollider.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

void Collectable::Awake() {
    if (_movement) return;
    _movement = GetComponent<Core::Movement::ForwardMovement>();
    if (_movement) return;
    platform::Log::Error("Collectable without ForwardMovement " + gameObject().name(), this);
    // The fallback keeps a pickup set up without the component able to move, at speed 5.
    Core::Movement::ForwardMovement& added = gameObject().AddComponent<Core::Movement::ForwardMovement>();
    added.SetSpeed(5.0f);
    _movement = &added;
}

const Collectable* Collectable::Pooled(const platform::GameObject* collectableTemplate) {
    // A template with child objects gives null, just as a missing one does.
    if (!collectableTemplate || !collectableTemplate->transform().children().empty()) return nullptr;
    return collectableTemplate->GetComponent<Collectable>();
}

void Collectable::DestroySelf() {
    if (!_destroyBehaviour) {
        platform::Destroy(gameObject());
        return;
    }
    // Calling the member directly would destroy the running function if it were replaced
    // meanwhile.
    const std::function<void(Collectable&)> destroy = _destroyBehaviour;  // it may install another one
    destroy(*this);
}

void Collectable::Update() {
    const MagnetCollider* magnet = _magnetTarget.get();
    Core::Movement::ForwardMovement* movement = _movement.get();
    // Without a magnet the last direction stays in force.
    if (!magnet || !movement) return;
    // Normalising a vector of length 1e-5 or less gives the zero direction.
    movement->direction = platform::math::Normalize(magnet->transform().position() - transform().position());
}
