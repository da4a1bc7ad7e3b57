#pragma once
// Shakes the main camera: drives the virtual camera's noise gain from a start amplitude down to zero,
// linearly over the shake's duration, in game time. A new shake replaces a running one.

#include "platform/packages/camera/CameraNoise.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"

namespace Game {

class MainCameraShakeManager : public platform::Behaviour {
public:
    // The registered manager, or none.
    static MainCameraShakeManager* Instance();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void StartShake(float duration, float maxAmplitude);
    // Noise gain = the shake's amplitude × progress.
    void SetNoiseProgress(float progress);
    bool ShakeInProgress() const { return _shakeInProgress; }

    template <class V>
    void Fields(V& v) {
        v("_virtualCamera", _virtualCamera);
    }

private:
    platform::ObjRef<platform::VirtualCamera> _virtualCamera;
    platform::ObjRef<platform::CameraNoise> _noiseComponent;
    float _shakeStartTime = 0.0f;
    float _shakeDuration = 0.0f;
    float _shakeAmplitude = 0.0f;
    bool _shakeInProgress = false;
};

}  // namespace Game
