#pragma once
// Relays the trigger contacts of its collider from the accepted layers to whoever listens (an enemy
// listens to every one of its muscles).

#include "platform/core/Event.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Behaviour.h"

namespace Core {

class CollisionEvent : public platform::Behaviour {
public:
    platform::Event<platform::Collider&> Triggered;

    void SetLayerMask(platform::LayerMask mask) { _layerMask = mask; }
    platform::LayerMask layerMask() const { return _layerMask; }

    void OnTriggerEnter(platform::Collider& other) override;

    template <class V>
    void Fields(V& v) {
        v("_layerMask", _layerMask);
    }

private:
    platform::LayerMask _layerMask;
};

}  // namespace Core
