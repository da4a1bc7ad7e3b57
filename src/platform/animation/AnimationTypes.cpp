/*
 * Makes the animation clip, controller and animator known by their type names. Repeated calls do
 * nothing.
 */
#include "platform/animation/AnimationTypes.h"

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/assets/Fields.h"

namespace platform {

void RegisterAnimationTypes() {
    // The component is registered last, so finding it means both assets were registered before it.
    if (ComponentType::Find("Animator")) return;  // registered already
    RegisterAsset<AnimationClip>("AnimationClip");
    RegisterAsset<AnimatorController>("AnimatorController");
    RegisterComponent<Animator>("Animator");
}

}  // namespace platform
