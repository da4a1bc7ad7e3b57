#pragma once
// The virtual-camera package's noise: smooth procedural motion of the camera's position and rotation,
// scaled by `amplitudeGain` (0 = still) and sped up by `frequencyGain`. Runs in game time after the
// frame's updates; each frame it takes back its previous offset before adding the new one, so whatever
// else places the camera keeps working.

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

namespace platform {

class CameraNoise : public Behaviour {
public:
    float amplitudeGain = 1.0f;
    float frequencyGain = 1.0f;
    Vector3 positionAmplitude{0.05f, 0.05f, 0.02f};  // units at gain 1
    Vector3 rotationAmplitude{0.3f, 0.3f, 0.5f};     // degrees at gain 1
    float frequency = 9.0f;                          // noise cycles per second at gain 1

    void LateUpdate() override;
    void OnDisable() override;

    // Smooth noise in [-1, 1]: a gradient noise of one variable, different for each channel.
    static float Noise(float t, int channel);

    std::string TypeName() const override { return "CameraNoise"; }

    template <class V>
    void Fields(V& v) {
        v("amplitudeGain", amplitudeGain);
        v("frequencyGain", frequencyGain);
        v("positionAmplitude", positionAmplitude);
        v("rotationAmplitude", rotationAmplitude);
        v("frequency", frequency);
    }

private:
    void TakeBackOffset();

    float _phase = 0.0f;
    Vector3 _appliedPosition{0.0f};
    Quaternion _appliedRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// The package's virtual camera: the camera object the package drives; its noise is a CameraNoise on
// the same object.
class VirtualCamera : public Behaviour {
public:
    CameraNoise* Noise() const { return GetComponent<CameraNoise>(); }

    std::string TypeName() const override { return "VirtualCamera"; }
};

void RegisterCameraTypes();

}  // namespace platform
