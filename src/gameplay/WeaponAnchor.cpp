/*
 * Moves the mount a share of the way to its rest offset from the target in each Update, and turns
 * it on request. SetTarget must come first, as Update does nothing without a target.
 */
#include "gameplay/WeaponAnchor.h"

#include <algorithm>

#include "platform/scene/Transform.h"

void WeaponAnchor::SetTarget(platform::GameObject& target) {
    _target = &target;
    _targetOffset = transform().position() - target.transform().position();
}

void WeaponAnchor::Update() {
    const platform::GameObject* target = _target.get();
    // With both factors at 1 or more the mount is not moved here at all.
    if (!target || (compressStiffness >= 1.0f && reboundStiffness >= 1.0f)) return;
    platform::Transform& mount = transform();
    const platform::Vector3 targetPosition = target->transform().position();
    const platform::Vector3 goal = targetPosition + _targetOffset;
    // Squared lengths order the same way as lengths, which saves the roots.
    const bool compressed = platform::math::SqrMagnitude(mount.position() - targetPosition) <
                            platform::math::SqrMagnitude(_targetOffset);
    const float k = std::clamp(compressed ? compressStiffness : reboundStiffness, 0.0f, 1.0f);
    // Starts from the position written last, so movement given to the mount since then is dropped.
    // With k = 0.1, a goal 2 units away brings it 0.2 nearer.
    mount.SetPosition(_prevPosition + (goal - _prevPosition) * k);
    _prevPosition = mount.position();
}

void WeaponAnchor::Aim(const platform::Vector3& targetPosition) {
    platform::Transform& mount = transform();
    const platform::Vector3 own = mount.position();
    platform::Vector3 look = targetPosition;
    if (lockRotationX) look.y = own.y;
    if (lockRotationY) {
        look.x = own.x;
        look.z = own.z;
    }
    mount.LookAt(look, platform::math::kUp);
}
