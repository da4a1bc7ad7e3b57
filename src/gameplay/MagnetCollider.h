#pragma once
// The magnet around the hero: its object holds a spherical trigger volume, and every collectable on the
// magnet's layers that enters it (chests aside) is steered towards the magnet from then on.

#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"

class MagnetCollider : public platform::Behaviour {
public:
    float Speed() const { return _magneteSpeed; }
    platform::LayerMask collectableMask() const { return _collectableMask; }
    void SetBaseRadius(const platform::Vector3& size);
    void SetRadiusModifier(float sizeModifier);

    void Awake() override;
    void OnTriggerEnter(platform::Collider& other) override;

    std::string TypeName() const override { return "MagnetCollider"; }

    template <class V>
    void Fields(V& v) {
        v("_magneteSpeed", _magneteSpeed);
        v("_collectableMask", _collectableMask);
    }

private:
    void UpdateScale();

    float _magneteSpeed = 5.0f;
    platform::LayerMask _collectableMask;
    platform::Vector3 _baseSize{1.0f};
    float _scaleMod = 1.0f;
    std::vector<platform::ObjRef<platform::GameObject>> _magnetedTargets;
};
