#pragma once
// A second-order Butterworth low-pass (a biquad, 12 dB per octave) for one channel.

namespace platform {

class LowPassFilter {
public:
    // Cutoff in Hz, kept within (10 Hz, just below half the sample rate).
    void SetCutoff(float cutoff, float sampleRate);
    float Process(float x) {
        const float y = _b0 * x + _z1;
        _z1 = _b1 * x - _a1 * y + _z2;
        _z2 = _b2 * x - _a2 * y;
        return y;
    }
    void Reset() { _z1 = _z2 = 0.0f; }

private:
    float _cutoff = -1.0f;
    float _b0 = 1.0f, _b1 = 0.0f, _b2 = 0.0f, _a1 = 0.0f, _a2 = 0.0f;
    float _z1 = 0.0f, _z2 = 0.0f;
};

}  // namespace platform
