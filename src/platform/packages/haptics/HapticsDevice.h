#pragma once
// The haptics package: what the device can do (rich haptics, vibration with a strength) and the two
// ways of playing a vibration. Backends fill it in for their device; the plain device does nothing.
// Which platform the game runs on is Application::platform().

namespace platform {

// How a continuous haptic is played besides its intensity, sharpness and duration.
struct ContinuousHapticOptions {
    bool fallbackPattern = false;  // a legacy vibration pattern where rich haptics are missing
    bool gamepadRumble = false;
    int controllerId = -1;
    bool ownThread = false;  // false: played on the calling thread
    bool fullIntensity = true;
};

class HapticsDevice {
public:
    virtual ~HapticsDevice() = default;

    // Rich haptics (intensity and sharpness) are available.
    virtual bool IsHapticsSupported() const = 0;
    // Plain vibration can be played with a strength (amplitude).
    virtual bool HasAmplitudeControl() const = 0;

    // intensity and sharpness in [0, 1], duration in seconds.
    virtual void PlayContinuous(float intensity, float sharpness, float duration,
                                const ContinuousHapticOptions& options) = 0;
    // A plain vibration of `milliseconds` at `amplitude` (0 to 255).
    virtual void Vibrate(int milliseconds, int amplitude) = 0;
};

}  // namespace platform
