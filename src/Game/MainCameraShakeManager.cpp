/*
 * Fades a camera shake through state shared between calls. StartShake only stores the start time,
 * duration and amplitude; Update turns them into a gain on each frame. The frame that finds
 * progress past 1 still writes a gain of zero, then Update goes idle.
 */
#include "Game/MainCameraShakeManager.h"

#include "platform/core/Time.h"
#include "platform/scene/Singleton.h"

namespace Game {

MainCameraShakeManager* MainCameraShakeManager::Instance() {
    return platform::Singleton<MainCameraShakeManager>::Instance();
}

void MainCameraShakeManager::Awake() {
    if (!platform::Singleton<MainCameraShakeManager>::Register(*this,
                                                               "more than one instance of MainCameraShaker!"))
        return;
    if (_virtualCamera) _noiseComponent = _virtualCamera->Noise();
}

void MainCameraShakeManager::OnDestroy() {
    platform::Singleton<MainCameraShakeManager>::Unregister(*this);
}

void MainCameraShakeManager::StartShake(float duration, float maxAmplitude) {
    _shakeStartTime = platform::Time::time();
    _shakeDuration = duration;
    _shakeAmplitude = maxAmplitude;
    _shakeInProgress = true;
}

// Gain grows with progress here, while Update's falls; during a shake the next Update overwrites
// it.
void MainCameraShakeManager::SetNoiseProgress(float progress) {
    if (_noiseComponent) _noiseComponent->amplitudeGain = _shakeAmplitude * progress;
}

void MainCameraShakeManager::Update() {
    if (!_shakeInProgress) return;
    const float progress = (platform::Time::time() - _shakeStartTime) / _shakeDuration;
    float gain = 0.0f;
    if (progress < 0.0f || progress > 1.0f) {
        _shakeInProgress = false;
    } else {
        // With amplitude 2 over 0.5 s, 0.125 s in: progress 0.25, gain 1.5.
        gain = (1.0f - progress) * _shakeAmplitude;
    }
    if (_noiseComponent) _noiseComponent->amplitudeGain = gain;
}

}  // namespace Game
