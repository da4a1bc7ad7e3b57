/*
 * Finds or creates the engine's animation system, which steps the active animators before the
 * scene's update.
 */
#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animator.h"
#include "platform/scene/Scene.h"

namespace platform {

// Each Animator calls this in Awake; the system is added only when the engine has none yet.
AnimationSystem& AnimationSystem::Of(Engine& engine) {
    if (auto* system = engine.FindSystem<AnimationSystem>()) return *system;
    return engine.AddSystem<AnimationSystem>();
}

void AnimationSystem::BeforeUpdate() {
    for (Animator& animator : Engine::Current().scene().ComponentsOf<Animator>()) {
        if (animator.isActiveAndEnabled()) animator.Step();
    }
}

}  // namespace platform
