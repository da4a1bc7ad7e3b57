#pragma once
// Plays a clip: when switched on (playOnEnable), on Play() or as one-shots. Pitch may vary at random
// around `pitch` by up to `pitchRandomRange` per play; `spatialBlend` 1 pans the sound by where it is
// across the listener's view, 0 keeps it centred. Looping sounds stop when the source is switched off;
// one-shots ring out.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/scene/Behaviour.h"

namespace platform {

class AudioSource : public Behaviour {
public:
    AudioClip* clip = nullptr;
    AudioMixer* output = nullptr;  // the mixer it plays through; none = the engine's current one
    float volume = 1.0f;
    float pitch = 1.0f;
    float pitchRandomRange = 0.0f;
    bool loop = false;
    bool playOnEnable = true;
    float spatialBlend = 0.0f;

    void OnEnable() override;
    void OnDisable() override;

    void Play();
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
    void Stop();
    bool isPlaying() const;

    std::string TypeName() const override { return "AudioSource"; }

    template <class V>
    void Fields(V& v) {
        v("clip", clip);
        v("output", output);
        v("volume", volume);
        v("pitch", pitch);
        v("pitchRandomRange", pitchRandomRange);
        v("loop", loop);
        v("playOnEnable", playOnEnable);
        v("spatialBlend", spatialBlend);
    }

private:
    void StartVoice(const AudioClip& played, float gain, bool looping);
};

// Where the ears are: sounds pan by their position across this object's right-hand axis.
class AudioListener : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    std::string TypeName() const override { return "AudioListener"; }
};

void RegisterAudioTypes();

}  // namespace platform
