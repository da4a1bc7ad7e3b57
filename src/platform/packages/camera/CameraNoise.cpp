/*
 * Shakes a camera by adding a noise offset to its local transform late in each frame. The applied
 * offset is remembered so that it can be removed exactly before the next one is added, or when the
 * component is disabled.
 */
#include "platform/packages/camera/CameraNoise.h"

#include <cmath>
#include <cstdint>

#include "platform/assets/Fields.h"
#include "platform/core/Time.h"
#include "platform/scene/Transform.h"

namespace platform {
namespace {

// A gradient in [-1, 1] for lattice point `i` of `channel`.
float Gradient(std::int32_t i, int channel) {
    // Unsigned arithmetic lets the products wrap, so negative lattice points hash too. The low 16
    // bits map 0 to -1 and 65535 to 1.
    std::uint32_t h =
        static_cast<std::uint32_t>(i) * 0x9E3779B1u + static_cast<std::uint32_t>(channel) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.0f;
}

}  // namespace

float CameraNoise::Noise(float t, int channel) {
    const float cell = std::floor(t);
    const auto i = static_cast<std::int32_t>(cell);
    const float f = t - cell;
    const float a = Gradient(i, channel) * f;
    const float b = Gradient(i + 1, channel) * (f - 1.0f);
    // This fade has zero slope at both ends, so neighbouring cells join smoothly. At t = 2.5 it is
    // 0.5, and the result is half the difference of the two gradients.
    const float s = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
    // A 1-D gradient noise peaks at 0.5 in magnitude; doubled to fill [-1, 1].
    return 2.0f * (a + (b - a) * s);
}

void CameraNoise::TakeBackOffset() {
    Transform& t = transform();
    t.SetLocalPosition(t.localPosition() - _appliedPosition);
    // The offset was multiplied on the right, so its inverse must be too. Resetting the stored
    // offset to identity makes a second call harmless.
    t.SetLocalRotation(t.localRotation() * glm::inverse(_appliedRotation));
    _appliedPosition = Vector3{0.0f};
    _appliedRotation = Quaternion{1.0f, 0.0f, 0.0f, 0.0f};
}

void CameraNoise::LateUpdate() {
    TakeBackOffset();
    // Wrapping keeps the float phase precise, and as noise is zero at whole numbers the offset
    // does not jump there.
    _phase = std::fmod(_phase + Time::deltaTime() * frequency * frequencyGain, 4096.0f);
    if (amplitudeGain == 0.0f) return;
    Vector3 position, euler;
    for (int axis = 0; axis < 3; ++axis) {
        position[axis] = Noise(_phase, axis) * positionAmplitude[axis] * amplitudeGain;
        euler[axis] = Noise(_phase, axis + 3) * rotationAmplitude[axis] * amplitudeGain;
    }
    _appliedPosition = position;
    _appliedRotation = math::Euler(euler);
    Transform& t = transform();
    t.SetLocalPosition(t.localPosition() + _appliedPosition);
    t.SetLocalRotation(t.localRotation() * _appliedRotation);
}

void CameraNoise::OnDisable() {
    TakeBackOffset();
}

void RegisterCameraTypes() {
    if (ComponentType::Find("CameraNoise")) return;
    RegisterComponent<CameraNoise>("CameraNoise");
    RegisterComponent<VirtualCamera>("VirtualCamera");
}

}  // namespace platform
