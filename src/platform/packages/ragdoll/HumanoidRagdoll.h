#pragma once
// The standard body of the game's walkers, built in code: a ragdoll of eleven muscles (pelvis, spine,
// head, upper and lower arms and legs) 1.8 m tall with its feet on its parent's origin, capsule and box
// colliders, ball joints with cone and twist limits at the hips, shoulders, waist and neck and hinges at
// the knees and elbows. With a pose, a second skeleton of bare bones of the same names is built beside
// it for an animator to move, and the muscles follow it. Tests and benchmarks use it; the enemy
// templates in content/ author the same body in JSON.

#include <string>

#include "platform/packages/ragdoll/RagdollController.h"
#include "platform/scene/Scene.h"

namespace platform {

struct HumanoidRagdoll {
    RagdollController* ragdoll = nullptr;
    Transform* pose = nullptr;  // the root of the animated bones, or nullptr

    static constexpr int kMuscleCount = 11;
    static const char* const kMuscleNames[kMuscleCount];

    // Builds "Ragdoll" (and "Pose" when asked) under `parent`.
    static HumanoidRagdoll Build(Scene& scene, Transform& parent, bool withPose);
};

}  // namespace platform
