/*
 * Reacts to hits on a practice target. Awake ties the events of the receivers below it to the
 * handlers here; damage then drives the hit points and the shader, while knockback only adds to a
 * lean that Update shrinks and applies each frame.
 */
#include "Game/Weapon/TargetDummy.h"

#include <algorithm>

#include "Core/KnockbackReceiver.h"
#include "Core/Utils/TarvoUtils.h"
#include "gameplay/DamageReceiver.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Game::Weapon {

namespace math = platform::math;

void TargetDummy::Awake() {
    _hp = maxHp;
    // Kept as the rest pose before any lean is applied; Update builds every rotation from it, so
    // tilts do not pile up.
    _upright = transform().localRotation();
    _hitEffects = &Core::Utils::TarvoUtils::GetOrAddComponent<HitEffectsManager>(gameObject());
    _shader = GetComponent<DamageShaderController>();
    for (DamageReceiver* receiver : GetComponentsInChildren<DamageReceiver>(true)) {
        receiver->Damaged += [this](float damage) { OnDamaged(damage); };
        receiver->HitEffectRequested += [this](platform::GameObject* effect, platform::Vector3 at) {
            if (HitEffectsManager* effects = _hitEffects.get()) effects->TrySpawnEffect(effect, at);
        };
    }
    for (Core::KnockbackReceiver* receiver : GetComponentsInChildren<Core::KnockbackReceiver>(true))
        receiver->KnockbackReceived += [this](const Core::KnockBack& k) { OnKnockback(k); };
}

void TargetDummy::OnDamaged(float damage) {
    ++_hits;
    _hp -= damage;
    // Damage beyond zero is dropped: 40 left minus 50 refills to 300, and the shader below then
    // gets 0.
    if (_hp <= 0.0f) _hp = maxHp;  // a fresh dummy
    if (DamageShaderController* shader = _shader.get()) {
        shader->TakeDamage();
        // With 225 of 300 left this passes 0.25; the floor on the divisor avoids dividing by a
        // zero maxHp.
        shader->SetDeadValue(1.0f - _hp / std::max(maxHp, 1e-3f));
    }
}

void TargetDummy::OnKnockback(const Core::KnockBack& knockBack) {
    // Tips away from the push: a push along +z pitches it back, one along +x rolls it over to the right.
    const platform::Vector3 f = knockBack.force;
    _lean.x = std::clamp(_lean.x + f.z * leanPerForce, -maxLean, maxLean);
    _lean.z = std::clamp(_lean.z - f.x * leanPerForce, -maxLean, maxLean);
}

void TargetDummy::Update() {
    // At recovery 6, a 0.02 s frame keeps 0.88 of the lean. Frames over 1/6 s keep none, where a
    // negative factor would flip it.
    const float keep = std::max(0.0f, 1.0f - recovery * platform::Time::deltaTime());
    _lean *= keep;
    transform().SetLocalRotation(_upright * math::Euler(_lean.x, 0.0f, _lean.z));
}

}  // namespace Game::Weapon
