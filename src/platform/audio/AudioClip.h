#pragma once
// A sound as a content asset: a recipe of tones (a waveform swept from one frequency to another under an
// attack-release envelope, optionally darkened by a low-pass) mixed into mono samples at the mixer's
// rate. The samples are synthesised when first mixed; how many there are is known from the recipe alone.

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/assets/EnumNames.h"

namespace platform {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

template <>
struct EnumNames<Waveform> {
    static constexpr std::array<std::string_view, 5> names{"Sine", "Square", "Triangle", "Saw", "Noise"};
};

struct AudioTone {
    Waveform wave = Waveform::Sine;
    float start = 0.0f;     // seconds into the clip
    float duration = 0.1f;  // seconds
    float frequency = 440.0f;
    float frequencyEnd = 0.0f;  // Hz at the end of the tone; 0 keeps `frequency`
    float volume = 0.5f;
    float attack = 0.005f;  // seconds to full volume
    float release = 0.05f;  // seconds of fade at the end
    float cutoff = 0.0f;    // Hz of a one-pole low-pass over the tone; 0 = none

    template <class V>
    void Fields(V& v) {
        v("wave", wave);
        v("start", start);
        v("duration", duration);
        v("frequency", frequency);
        v("frequencyEnd", frequencyEnd);
        v("volume", volume);
        v("attack", attack);
        v("release", release);
        v("cutoff", cutoff);
    }
};

class AudioClip : public Asset {
public:
    static constexpr int kSampleRate = 44100;
    // The longest clip a recipe may make, against authoring slips that would eat the memory.
    static constexpr float kMaxSeconds = 60.0f;

    std::vector<AudioTone> tones;
    float length = 0.0f;  // seconds; 0 = until the last tone ends

    const std::vector<float>& Samples() const;
    // Samples().size(), without synthesising them.
    std::size_t SampleCount() const;
    float Seconds() const { return static_cast<float>(SampleCount()) / kSampleRate; }
    // Drops the synthesised samples (after the recipe changed).
    void Invalidate() { _synthesised = false; }

    std::string TypeName() const override { return "AudioClip"; }

    template <class V>
    void Fields(V& v) {
        v("tones", tones);
        v("length", length);
    }

private:
    // The clip's length in seconds from its recipe, within [0, kMaxSeconds].
    float RecipeSeconds() const;
    void Synthesise() const;

    mutable std::vector<float> _samples;
    mutable bool _synthesised = false;
};

}  // namespace platform
