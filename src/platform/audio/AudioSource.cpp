/*
 * Turns a source's settings into voices on the current engine's AudioEngine. Play and PlayOneShot
 * both end in StartVoice, which passes the source along with the settings, so StopSource and
 * IsPlaying can be asked about that source later.
 */
#include "platform/audio/AudioSource.h"

#include "platform/assets/Fields.h"
#include "platform/audio/AudioEngine.h"
#include "platform/scene/Transform.h"

namespace platform {

void AudioSource::OnEnable() {
    if (playOnEnable && clip) Play();
}

void AudioSource::OnDisable() {
    // Passes true where Stop passes false: switching off ends looping sounds but lets one-shots
    // ring out.
    AudioEngine::Of(Engine::Current()).StopSource(*this, true);
}

void AudioSource::Play() {
    if (!clip) return;
    // Stopping first makes a repeated Play restart the clip; PlayOneShot skips this, so its sounds
    // overlap.
    AudioEngine::Of(Engine::Current()).StopSource(*this, false);
    StartVoice(*clip, 1.0f, loop);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    StartVoice(oneShot, volumeScale, false);
}

void AudioSource::Stop() {
    AudioEngine::Of(Engine::Current()).StopSource(*this, false);
}

bool AudioSource::isPlaying() const {
    return AudioEngine::Of(Engine::Current()).IsPlaying(*this);
}

void AudioSource::StartVoice(const AudioClip& played, float gain, bool looping) {
    AudioEngine& audio = AudioEngine::Of(Engine::Current());
    if (output) audio.SetMixer(output);
    AudioEngine::VoiceSettings settings;
    settings.volume = volume * gain;
    settings.pitch = pitch;
    // With pitch 1 and range 0.1, a random value of -0.5 gives 0.95.
    if (pitchRandomRange > 0.0f) settings.pitch += pitchRandomRange * audio.RandomSigned();
    settings.pan = spatialBlend > 0.0f ? spatialBlend * audio.PanOf(transform().position()) : 0.0f;
    settings.loop = looping;
    audio.Play(played, settings, this);
}

void AudioListener::OnEnable() {
    AudioEngine::Of(Engine::Current()).SetListener(&transform());
}

void AudioListener::OnDisable() {
    AudioEngine& audio = AudioEngine::Of(Engine::Current());
    audio.SetListener(nullptr);
}

void RegisterAudioTypes() {
    // AudioSource stands for the whole set, so repeated calls register nothing twice.
    if (ComponentType::Find("AudioSource")) return;
    RegisterAsset<AudioClip>("AudioClip");
    RegisterAsset<AudioMixer>("AudioMixer");
    RegisterComponent<AudioSource>("AudioSource");
    RegisterComponent<AudioListener>("AudioListener");
}

}  // namespace platform
