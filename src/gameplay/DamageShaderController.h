#pragma once
// Drives two material parameters on an enemy's renderers: "_Damage", a flash of 1 right after a hit
// that fades to 0 over fadeDuration of game time, and "_DeadValue", a darkening from 0 at full health
// to 1 at death.

#include <limits>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"

class DamageShaderController : public platform::Behaviour {
public:
    static constexpr const char* kDamage = "_Damage";
    static constexpr const char* kDeadValue = "_DeadValue";

    // Renderers of the object and all its descendants, or of the object only.
    bool controlChildren = true;
    float fadeDuration = 0.5f;  // seconds

    // Restarts the flash from 1.
    void TakeDamage();
    void SetDeadValue(float value);
    // No flash, no darkening.
    void ResetState();

    std::size_t affectedCount() const { return _affectedMaterials.size(); }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    std::string TypeName() const override { return "DamageShaderController"; }

    template <class V>
    void Fields(V& v) {
        v("controlChildren", controlChildren);
        v("fadeDuration", fadeDuration);
    }

private:
    void SetAll(const char* parameter, float value);
    // One step of the fade; false once it has reached 0.
    bool FadeStep();

    // The renderers' own material instances, reached through their renderers.
    std::vector<platform::ObjRef<platform::MeshRenderer>> _affectedMaterials;
    float _fadeStartTime = -std::numeric_limits<float>::infinity();
    // The fade runs once per frame while a flash is under way, as one shared routine would: every hit
    // restarts the same curve, so the routines a hit each starts would all write the same value.
    bool _fading = false;
};
