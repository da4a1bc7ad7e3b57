/*
 * Computes the biquad's coefficients, divided by a0 so that Process needs no division.
 */
#include "platform/audio/LowPassFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

void LowPassFilter::SetCutoff(float cutoff, float sampleRate) {
    // Staying below half the sample rate keeps w0 under pi; at 48000 Hz the ceiling is 23520 Hz.
    cutoff = std::clamp(cutoff, 10.0f, 0.49f * sampleRate);
    // Compared after clamping, so an unchanged cutoff costs no trigonometry.
    if (cutoff == _cutoff) return;
    _cutoff = cutoff;
    const double w0 = 2.0 * std::numbers::pi * cutoff / sampleRate;
    const double alpha = std::sin(w0) / std::numbers::sqrt2;  // sin(w0) / (2 Q) with Q = 1 / sqrt(2)
    const double c = std::cos(w0);
    const double a0 = 1.0 + alpha;
    _b0 = static_cast<float>((1.0 - c) / 2.0 / a0);
    _b1 = static_cast<float>((1.0 - c) / a0);
    _b2 = _b0;
    _a1 = static_cast<float>(-2.0 * c / a0);
    _a2 = static_cast<float>((1.0 - alpha) / a0);
}

}  // namespace platform
