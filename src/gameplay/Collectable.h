#pragma once
// Something the hero picks up on contact. It moves by its own movement component; once a magnet has
// caught it, it steers that movement towards the magnet every frame.

#include <functional>

#include "Core/Movement/ForwardMovement.h"
#include "gameplay/CollectableType.h"
#include "gameplay/MagnetCollider.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"

class Collectable : public platform::Behaviour {
public:
    virtual CollectableType Type() const = 0;

    // The magnet pulling this collectable; none until a magnet catches it.
    MagnetCollider* MagnetTarget() const { return _magnetTarget.get(); }
    void SetMagnetTarget(MagnetCollider* magnet) { _magnetTarget = magnet; }
    Core::Movement::ForwardMovement* movement() const { return _movement.get(); }

    // The collectable of a template whose copies the pools hand out again: one without parts of its own
    // (the boss's orb, with its sound and camera shake, is made fresh each time). Null otherwise.
    static const Collectable* Pooled(const platform::GameObject* collectableTemplate);

    // Removes the collectable once picked up: destroys it, or hands it to the action a pool put there.
    void DestroySelf();
    void OverrideDestroy(std::function<void(Collectable&)> action) { _destroyBehaviour = std::move(action); }

    void Awake() override;
    void Update() override;

    template <class V>
    void Fields(V& v) {
        v("_movement", _movement);
    }

protected:
    Collectable() = default;

private:
    std::function<void(Collectable&)> _destroyBehaviour;
    platform::ObjRef<MagnetCollider> _magnetTarget;
    platform::ObjRef<Core::Movement::ForwardMovement> _movement;
};
