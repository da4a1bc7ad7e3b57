#pragma once
// A practice target: its receivers' hits flash its materials and show their hit effects (rate-limited),
// its damage darkens it until it has taken maxHp, when it stands fresh again, and knockbacks rock it
// back, springing upright over a moment.

#include <vector>

#include "Core/KnockBack.h"
#include "Game/HitEffectsManager.h"
#include "gameplay/DamageShaderController.h"
#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"

namespace Game::Weapon {

class TargetDummy : public platform::Behaviour {
public:
    float maxHp = 300.0f;
    float leanPerForce = 4.0f;  // degrees per unit of knockback force
    float maxLean = 35.0f;      // degrees
    float recovery = 6.0f;      // how fast it springs back, per second

    float hp() const { return _hp; }
    int hits() const { return _hits; }

    void Awake() override;
    void Update() override;

    std::string TypeName() const override { return "TargetDummy"; }

    template <class V>
    void Fields(V& v) {
        v("maxHp", maxHp);
        v("leanPerForce", leanPerForce);
        v("maxLean", maxLean);
        v("recovery", recovery);
    }

private:
    void OnDamaged(float damage);
    void OnKnockback(const Core::KnockBack& knockBack);

    platform::ObjRef<HitEffectsManager> _hitEffects;
    platform::ObjRef<DamageShaderController> _shader;
    platform::Quaternion _upright{1.0f, 0.0f, 0.0f, 0.0f};
    platform::Vector3 _lean{0.0f};  // pitch and roll in degrees
    float _hp = 0.0f;
    int _hits = 0;
};

}  // namespace Game::Weapon
