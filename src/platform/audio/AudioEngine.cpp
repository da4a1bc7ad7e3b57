/*
 * Keeps the list of playing voices and mixes it into stereo, or merely moves the voices on when
 * nobody listens. After each frame an output, if set, pulls blocks through Render; otherwise
 * elapsed time decides how many frames are due, and they go to Render while capturing or to
 * Advance if not. Both must end voices at the same point. A negative position marks a finished
 * voice, which is erased after the loop over the voices.
 */
#include "platform/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"

namespace platform {

AudioEngine& AudioEngine::Of(Engine& engine) {
    if (auto* audio = engine.FindSystem<AudioEngine>()) return *audio;
    return engine.AddSystem<AudioEngine>();
}

std::uint32_t AudioEngine::Play(const AudioClip& clip, const VoiceSettings& settings, AudioSource* source) {
    const std::uint32_t id = _nextId++;
    // Skips 0 when the counter wraps, as 0 is no valid id.
    if (_nextId == 0) _nextId = 1;
    // The clip is held by bare pointer and must outlive the voice. Its length comes from the
    // recipe, so starting a sound synthesises nothing. A null source makes an unowned voice, which
    // the check for vanished sources leaves alone.
    _voices.push_back(
        {&clip, clip.SampleCount(), 0.0, settings, ObjRef<AudioSource>(source), source != nullptr, id});
    return id;
}

void AudioEngine::StopSource(const AudioSource& source, bool loopsOnly) {
    std::erase_if(_voices, [&](const Voice& v) {
        // With `loopsOnly`, the source's one-shot voices play on to their end.
        return v.source.get() == &source && (!loopsOnly || v.settings.loop);
    });
}

bool AudioEngine::IsPlaying(const AudioSource& source) const {
    return std::any_of(_voices.begin(), _voices.end(),
                       [&](const Voice& v) { return v.source.get() == &source; });
}

float AudioEngine::RandomSigned() {
    _random ^= _random << 13;
    _random ^= _random >> 17;
    _random ^= _random << 5;
    return static_cast<float>(_random & 0xFFFFFFu) / 8388607.5f - 1.0f;
}

float AudioEngine::PanOf(const Vector3& position) const {
    const Transform* listener = _listener.get();
    if (!listener) return 0.0f;
    constexpr float kHalfWidth = 8.0f;  // units to the side at which a sound is fully on one ear
    const Vector3 right = listener->rotation() * Vector3{1.0f, 0.0f, 0.0f};
    // Only the offset along the listener's right axis counts: 4 units to the right gives 0.5,
    // whatever the distance ahead.
    return std::clamp(glm::dot(position - listener->position(), right) / kHalfWidth, -1.0f, 1.0f);
}

void AudioEngine::Render(float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    for (Voice& voice : _voices) {
        // A looping voice whose source is gone (its scene was unloaded) is silenced below.
        if (voice.settings.loop && voice.owned && !voice.source) voice.position = -1.0;
        // The first mix of a clip synthesises it here, inside the render call.
        const std::vector<float>& samples = voice.clip->Samples();
        voice.length = samples.size();  // as synthesised now, should its recipe have changed since
        const double length = static_cast<double>(voice.length);
        if (voice.position < 0.0 || length < 1.0) {
            voice.position = -1.0;
            continue;
        }
        // Constant-power panning.
        const float angle =
            (std::clamp(voice.settings.pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
        // Pan 0 gives an angle of pi/4 and about 0.707 on both sides; pan -1 gives angle 0, all
        // left. The squares of the two factors sum to 1.
        const float left = std::cos(angle) * voice.settings.volume;
        const float right = std::sin(angle) * voice.settings.volume;
        // Clip samples per output frame, so 2 plays twice as fast. The lower bound keeps the voice
        // moving towards its end even at zero or negative pitch.
        const double step = std::max(0.01f, voice.settings.pitch);
        for (int i = 0; i < frames; ++i) {
            if (voice.position >= length) {
                if (!voice.settings.loop) {
                    voice.position = -1.0;
                    break;
                }
                // Keeps the overshoot, so the loop stays in time: 100.5 in a clip of 100 samples
                // becomes 0.5.
                voice.position = std::fmod(voice.position, length);
            }
            const auto index = static_cast<std::size_t>(voice.position);
            const float frac = static_cast<float>(voice.position - static_cast<double>(index));
            const float a = samples[index];
            // Position 10.25 mixes three quarters of sample 10 with a quarter of sample 11. After
            // the last sample a loop blends into its first one, and a one-shot into silence.
            const float b =
                index + 1 < samples.size() ? samples[index + 1] : (voice.settings.loop ? samples[0] : 0.0f);
            const float s = a + (b - a) * frac;
            out[2 * i] += s * left;
            out[2 * i + 1] += s * right;
            voice.position += step;
        }
    }
    std::erase_if(_voices, [](const Voice& v) { return v.position < 0.0; });

    float volume = 1.0f, cutoff = 22000.0f;
    if (_mixer) {
        _mixer->GetFloat(AudioMixer::kMasterVolume, volume);
        _mixer->GetFloat(AudioMixer::kMasterLowpassCutoff, cutoff);
    }
    const float target = _muted ? 0.0f : std::max(0.0f, volume);
    _left.SetCutoff(cutoff, kSampleRate);
    _right.SetCutoff(cutoff, kSampleRate);
    // The gain eases across the block, so mute and volume changes do not click.
    const float start = _gain;
    for (int i = 0; i < frames; ++i) {
        // Using i + 1 makes the last frame land on the target: over 4 frames, 0 to 1 runs 0.25,
        // 0.5, 0.75, 1.
        const float gain = start + (target - start) * static_cast<float>(i + 1) / static_cast<float>(frames);
        // Filter, then gain, then tanh, which bends loud sums smoothly to within -1 and 1 instead
        // of cutting them off.
        out[2 * i] = std::tanh(_left.Process(out[2 * i]) * gain);
        out[2 * i + 1] = std::tanh(_right.Process(out[2 * i + 1]) * gain);
    }
    // An empty block eased nothing, so the old gain stays as the next starting point.
    if (frames > 0) _gain = target;
}

void AudioEngine::Advance(int frames) {
    for (Voice& voice : _voices) {
        if (voice.settings.loop && voice.owned && !voice.source) voice.position = -1.0;
        // Uses the length left by Play or the last Render, as asking for the samples would
        // synthesise them.
        const double length = static_cast<double>(voice.length);
        if (voice.position < 0.0 || length < 1.0) {
            voice.position = -1.0;
            continue;
        }
        const double step = std::max(0.01f, voice.settings.pitch);
        // A one-shot ends once its last frame would fall past the clip. From position 90 of 100 at
        // step 1, 11 frames reach 100 and end it; 10 frames reach 99 and leave it at 100 for the
        // next block, as Render does.
        if (voice.settings.loop) {
            voice.position = std::fmod(voice.position + step * frames, length);
        } else if (voice.position + step * (frames - 1) >= length) {
            voice.position = -1.0;  // its last sample would have been mixed in this block
        } else {
            voice.position += step * frames;
        }
    }
    std::erase_if(_voices, [](const Voice& v) { return v.position < 0.0; });
}

void AudioEngine::StartCapture() {
    // A repeated call keeps what has been captured so far.
    if (_capturing) return;
    _capturing = true;
    _capture.assign(2 * kNullCapture, 0.0f);
    _captureHead = 0;
}

std::vector<float> AudioEngine::CapturedSamples() const {
    std::vector<float> ordered;
    ordered.reserve(_capture.size());
    // The head is the next slot to be overwritten, hence the oldest sample. Until the ring has
    // filled once, the result begins with silence.
    for (std::size_t i = 0; i < _capture.size(); ++i)
        ordered.push_back(_capture[(_captureHead + i) % _capture.size()]);
    return ordered;
}

void AudioEngine::AfterLateUpdate() {
    if (_output) {
        _output->Pump(*this);
        return;
    }
    // The null device: real time's worth of sound, mixed only when a capture listens.
    _nullDebt += static_cast<double>(Time::unscaledDeltaTime()) * kSampleRate;
    // At 1/60 s about 735 frames are due. The fraction of a frame stays in the debt, and so does
    // anything beyond one second, to be worked off in later calls.
    const int frames = static_cast<int>(std::min(_nullDebt, static_cast<double>(kNullCapture)));
    if (frames <= 0) return;
    _nullDebt -= frames;
    if (!_capturing) {
        Advance(frames);
        return;
    }
    _block.resize(static_cast<std::size_t>(2 * frames));
    Render(_block.data(), frames);
    for (float sample : _block) {
        _capture[_captureHead] = sample;
        _captureHead = (_captureHead + 1) % _capture.size();
    }
}

void AudioEngine::BeforeSceneUnload() {
    // One-shot voices are left to play out across the scene change.
    std::erase_if(_voices, [](const Voice& v) { return v.settings.loop; });
}

}  // namespace platform
