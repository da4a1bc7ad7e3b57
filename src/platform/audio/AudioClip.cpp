/*
 * Synthesises a clip's samples from its list of tones, on first request, and keeps them until the
 * clip is invalidated. The length comes from the recipe by one shared calculation, so the sample
 * count can be told beforehand and agrees with what synthesis produces. Tones are added on top of
 * each other into one mono buffer.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace platform {
namespace {

// Takes a phase in [0, 1) and returns a value in [-1, 1]. `noise` is the generator's state,
// advanced only by the noise waveform; it must not be 0, or it would stay 0.
float Wave(Waveform wave, float phase, std::uint32_t& noise) {
    switch (wave) {
        case Waveform::Sine:
            return std::sin(2.0f * std::numbers::pi_v<float> * phase);
        case Waveform::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Waveform::Triangle:
            return 4.0f * std::abs(phase - 0.5f) - 1.0f;
        case Waveform::Saw:
            return 2.0f * phase - 1.0f;
        case Waveform::Noise:
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            // The low 24 bits run from 0 to 16777215, which the division maps to 0 to 2 and the
            // subtraction to -1 to 1.
            return static_cast<float>(noise & 0xFFFFFFu) / 8388607.5f - 1.0f;
    }
    return 0.0f;
}

}  // namespace

const std::vector<float>& AudioClip::Samples() const {
    if (!_synthesised) Synthesise();
    return _samples;
}

std::size_t AudioClip::SampleCount() const {
    return _synthesised ? _samples.size() : static_cast<std::size_t>(RecipeSeconds() * kSampleRate);
}

float AudioClip::RecipeSeconds() const {
    float seconds = length;
    // A positive length wins over the tones. Otherwise the latest end counts: tones of 0 + 0.1 and
    // 0.2 + 0.3 seconds give 0.5.
    if (seconds <= 0.0f) {
        for (const AudioTone& tone : tones)
            if (tone.start + tone.duration > seconds) seconds = tone.start + tone.duration;
    }
    return seconds > 0.0f ? std::min(seconds, kMaxSeconds) : 0.0f;  // NaN reads as 0
}

void AudioClip::Synthesise() const {
    _synthesised = true;
    const float seconds = RecipeSeconds();
    _samples.assign(static_cast<std::size_t>(seconds * kSampleRate), 0.0f);
    constexpr float dt = 1.0f / kSampleRate;
    // A fixed seed, so the same recipe gives the same noise each time.
    std::uint32_t noise = 0x2545F491u;
    for (const AudioTone& tone : tones) {
        // Tones outside the clip (or not numbers) add nothing.
        if (!(tone.duration > 0.0f) || !(tone.start >= 0.0f) || !(tone.start < seconds)) continue;
        const auto first = static_cast<std::size_t>(tone.start * kSampleRate);
        const auto count = static_cast<std::size_t>(std::min(tone.duration, seconds) * kSampleRate);
        const float endFrequency = tone.frequencyEnd > 0.0f ? tone.frequencyEnd : tone.frequency;
        // The share of the gap to the input that the filter closes per sample: about 0.13 for a
        // cutoff of 1000 Hz. With 1 the input passes unchanged.
        const float smoothing =
            tone.cutoff > 0.0f ? 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * tone.cutoff * dt) : 1.0f;
        // An exponential sweep sounds even to the ear (a constant ratio per sample); a linear one where
        // either end is not positive.
        const bool exponential = tone.frequency > 0.0f && endFrequency > 0.0f;
        // The count-th root of the whole change: 440 to 880 Hz over 4410 samples multiplies by
        // 2^(1/4410) each time. Kept in double because the rounding error compounds.
        const double ratio = exponential ? std::pow(static_cast<double>(endFrequency) / tone.frequency,
                                                    1.0 / std::max<double>(1.0, static_cast<double>(count)))
                                         : 1.0;
        const float slope =
            exponential ? 0.0f : (endFrequency - tone.frequency) / std::max<float>(1.0f, count);
        double frequency = tone.frequency;
        float phase = 0.0f, filtered = 0.0f;
        for (std::size_t i = 0; i < count && first + i < _samples.size(); ++i) {
            const float t = static_cast<float>(i) * dt;
            // Phase is accumulated rather than computed from time, so the wave stays continuous
            // while the frequency moves.
            phase += static_cast<float>(frequency) * dt;
            frequency = exponential ? frequency * ratio : frequency + slope;
            phase -= std::floor(phase);
            float envelope = 1.0f;
            // The lower of the two ramps wins. With an attack of 0.005 s, the level at 0.001 s is
            // 0.2.
            if (tone.attack > 0.0f) envelope = std::min(envelope, t / tone.attack);
            if (tone.release > 0.0f) envelope = std::min(envelope, (tone.duration - t) / tone.release);
            filtered += (Wave(tone.wave, phase, noise) - filtered) * smoothing;
            _samples[first + i] += filtered * std::clamp(envelope, 0.0f, 1.0f) * tone.volume;
        }
    }
}

}  // namespace platform
