#pragma once
// The game's one mixer: every playing voice summed into stereo, then the master bus (the current
// mixer's "MasterVolume" and its "MasterLowpassCutoff" low-pass, mute) and a soft limit. The same code
// runs on every platform; an output (OpenAL on the desktop and in the browser) pulls rendered blocks
// after each frame. Without an output there is the null device: voices run and end at the pace of real
// time headless too, but nothing is mixed unless a capture listens (tests do), which then keeps the
// last second of what was played.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/LowPassFilter.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ObjRef.h"
#include "platform/scene/Transform.h"

namespace platform {

class AudioSource;

// Where rendered sound goes; the backends implement it.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Called after each frame: renders as many blocks as the device has room for.
    virtual void Pump(class AudioEngine& audio) = 0;
};

class AudioEngine final : public EngineSystem {
public:
    static constexpr int kSampleRate = AudioClip::kSampleRate;
    // How many frames (of two samples) the null device keeps.
    static constexpr std::size_t kNullCapture = kSampleRate;

    static AudioEngine& Of(Engine& engine);
    // Room for a crowd of voices from the start: a burst of hits costs the mixer no allocation.
    static constexpr std::size_t kVoiceRoom = 128;
    AudioEngine() { _voices.reserve(kVoiceRoom); }

    struct VoiceSettings {
        float volume = 1.0f;
        float pitch = 1.0f;
        float pan = 0.0f;  // -1 left .. 1 right
        bool loop = false;
    };
    // Starts a voice; returns its id (never 0).
    std::uint32_t Play(const AudioClip& clip, const VoiceSettings& settings, AudioSource* source);
    void StopSource(const AudioSource& source, bool loopsOnly);
    bool IsPlaying(const AudioSource& source) const;
    int VoiceCount() const { return static_cast<int>(_voices.size()); }
    // A number in [-1, 1] from the mixer's own generator (pitch variation), so sound never draws
    // from the game's seeded one.
    float RandomSigned();

    // The mixer whose master parameters the bus reads; none = unity gain, no filter.
    void SetMixer(AudioMixer* mixer) { _mixer = mixer; }
    AudioMixer* mixer() const { return _mixer; }
    void SetMuted(bool muted) { _muted = muted; }
    bool IsMuted() const { return _muted; }

    void SetListener(Transform* listener) { _listener = listener; }
    // The pan of a point for the current listener, in [-1, 1].
    float PanOf(const Vector3& position) const;

    // Mixes `frames` stereo frames (interleaved left, right) into `out`.
    void Render(float* out, int frames);

    void SetOutput(std::unique_ptr<AudioOutput> output) { _output = std::move(output); }
    bool HasOutput() const { return _output != nullptr; }
    // From now on the null device mixes what it plays into a ring of the last second; without a
    // capture it only moves the voices on, which costs next to nothing.
    void StartCapture();
    bool IsCapturing() const { return _capturing; }
    // The null device's last frames, interleaved, oldest first (empty without a capture).
    std::vector<float> CapturedSamples() const;

    void AfterLateUpdate() override;
    void BeforeSceneUnload() override;

private:
    struct Voice {
        const AudioClip* clip;  // synthesised when first mixed
        std::size_t length;     // its sample count, known without synthesising
        double position;
        VoiceSettings settings;
        ObjRef<AudioSource> source;
        bool owned;  // played by a source (which may be gone since)
        std::uint32_t id;
    };

    // What Render does to the voices over `frames` frames, without mixing them.
    void Advance(int frames);

    std::vector<Voice> _voices;
    std::uint32_t _nextId = 1;
    AudioMixer* _mixer = nullptr;
    bool _muted = false;
    float _gain = 1.0f;  // the master gain as last applied, eased towards the target per block
    LowPassFilter _left, _right;
    ObjRef<Transform> _listener;
    std::unique_ptr<AudioOutput> _output;
    std::vector<float> _block;  // the null device's scratch buffer
    std::vector<float> _capture;
    std::size_t _captureHead = 0;
    bool _capturing = false;
    double _nullDebt = 0.0;
    std::uint32_t _random = 0x9E3779B9u;
};

}  // namespace platform
