/*
 * Writes the two parameters to the renderers gathered in Awake. A hit stores its start time and
 * Update derives the flash from the time passed since, so nothing accumulates between frames.
 */
#include "gameplay/DamageShaderController.h"

#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"

void DamageShaderController::Awake() {
    _affectedMaterials.clear();
    if (controlChildren) {
        for (platform::MeshRenderer* renderer : GetComponentsInChildren<platform::MeshRenderer>(true))
            _affectedMaterials.emplace_back(renderer);
    } else {
        for (platform::MeshRenderer* renderer : GetComponents<platform::MeshRenderer>())
            _affectedMaterials.emplace_back(renderer);
    }
    ResetState();
}

void DamageShaderController::ResetState() {
    SetAll(kDeadValue, 0.0f);
    SetAll(kDamage, 0.0f);
}

void DamageShaderController::SetDeadValue(float value) {
    SetAll(kDeadValue, value);
}

void DamageShaderController::TakeDamage() {
    _fadeStartTime = platform::Time::time();
    // Runs one step at once, so the flash stands at 1 without waiting for the next Update.
    _fading = FadeStep();
}

void DamageShaderController::Update() {
    if (_fading) _fading = FadeStep();
}

void DamageShaderController::OnDisable() {
    _fading = false;  // a switched-off object's routines end
}

bool DamageShaderController::FadeStep() {
    // With fadeDuration 0.5, a step 0.125 seconds after the hit gives p = 0.25 and writes 0.75.
    const float p = (platform::Time::time() - _fadeStartTime) / fadeDuration;
    if (p >= 1.0f) {
        SetAll(kDamage, 0.0f);
        return false;
    }
    SetAll(kDamage, 1.0f - p);
    return true;
}

void DamageShaderController::SetAll(const char* parameter, float value) {
    for (const auto& renderer : _affectedMaterials) {
        // A reference whose renderer is gone gives null and is passed over.
        if (platform::MeshRenderer* r = renderer.get()) r->material().SetFloat(parameter, value);
    }
}
