#pragma once
// A collider that can be hurt: multiplies the damage it receives and tells the body's owner, and passes
// hit-effect requests on (with its own effect instead, where it has one).

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjRef.h"

class DamageReceiver : public platform::Behaviour {
public:
    // The damage after the multiplier.
    platform::Event<float> Damaged;
    // The effect template to show and the world position to show it at.
    platform::Event<platform::GameObject*, platform::Vector3> HitEffectRequested;

    // Shown instead of the attacker's effect unless the attacker forces its own.
    platform::ObjRef<platform::GameObject> hitEffectOverride;
    // The whole body this receiver belongs to; its own object unless set before creation.
    platform::ObjRef<platform::GameObject> groupParent;

    void ReceiveDamage(float damage);
    void RequestHitEffect(platform::GameObject* hitEffect, platform::Vector3 hitPosition, bool forced);
    bool HasEffectOverride() const { return static_cast<bool>(hitEffectOverride); }

    float damageMultiplier() const { return _damageMultiplier; }
    void SetDamageMultiplier(float multiplier) { _damageMultiplier = multiplier; }

    void Awake() override;

    template <class V>
    void Fields(V& v) {
        v("_damageMultiplier", _damageMultiplier);
        v("hitEffectOverride", hitEffectOverride);
        v("groupParent", groupParent);
    }

private:
    float _damageMultiplier = 1.0f;
};
