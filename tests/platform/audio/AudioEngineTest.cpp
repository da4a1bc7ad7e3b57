// The mixer: voices, panning, the master bus's low-pass and mute, and clips synthesised from recipes.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"

namespace platform {
namespace {

// The tone has no attack or release, so it stands at its full level from the first sample to the
// last. That lets the tests below work out an expected RMS from the volume alone.
std::unique_ptr<AudioClip> Tone(Waveform wave, float frequency, float seconds, float volume = 0.5f) {
    auto clip = std::make_unique<AudioClip>();
    AudioTone tone;
    tone.wave = wave;
    tone.frequency = frequency;
    tone.duration = seconds;
    tone.volume = volume;
    tone.attack = tone.release = 0.0f;
    clip->tones.push_back(tone);
    return clip;
}

// Root mean square of one channel over frames [from, end).
float Rms(const std::vector<float>& stereo, std::size_t from, int channel) {
    double sum = 0.0;
    std::size_t n = 0;
    // A frame counts only if both its samples exist. A start past the end, or an empty buffer,
    // leaves n at 0 and reads as silence instead of dividing by zero.
    for (std::size_t i = from; 2 * i + 1 < stereo.size(); ++i, ++n)
        sum += static_cast<double>(stereo[2 * i + channel]) * stereo[2 * i + channel];
    return n ? static_cast<float>(std::sqrt(sum / static_cast<double>(n))) : 0.0f;
}

class AudioEngineTest : public ::testing::Test {
protected:
    Engine engine;
    AudioEngine& audio = AudioEngine::Of(engine);
    AudioMixer mixer;

    std::vector<float> Render(int frames) {
        std::vector<float> out(static_cast<std::size_t>(2 * frames));
        audio.Render(out.data(), frames);
        return out;
    }
    // The level of a looped tone through the master bus at a cutoff, once the filter has settled.
    float LevelAt(float toneHz, float cutoff) {
        // Each measurement gets an engine and mixer of its own, so no voice or filter state from
        // an earlier call colours the level.
        AudioEngine fresh;
        AudioMixer m;
        m.SetFloat(AudioMixer::kMasterLowpassCutoff, cutoff);
        fresh.SetMixer(&m);
        const auto clip = Tone(Waveform::Sine, toneHz, 1.0f, 0.3f);
        AudioEngine::VoiceSettings loop;
        loop.loop = true;
        fresh.Play(*clip, loop, nullptr);
        std::vector<float> out(2 * 8192);
        fresh.Render(out.data(), 8192);
        // The first 2048 of the 8192 frames are left out as settling time; the left channel is
        // measured over the other 6144.
        return Rms(out, 2048, 0);
    }
};

TEST_F(AudioEngineTest, TheMasterLowPassDampsA5kHzToneAt300HzAndPassesItAt22kHz) {
    const float open = LevelAt(5000.0f, 22000.0f);
    // The expected level of a centred sine: amplitude 0.3, times cos(45°) = 0.707 for one
    // channel's share of the pan, divided by √2 for a sine's RMS, which gives 0.15.
    const float unfiltered = 0.3f * std::cos(std::numbers::pi_v<float> / 4.0f) / std::sqrt(2.0f);
    EXPECT_NEAR(open, unfiltered, unfiltered * 0.05f);
    EXPECT_LT(LevelAt(5000.0f, 300.0f), open * 0.01f);                             // below -40 dB
    EXPECT_NEAR(LevelAt(100.0f, 300.0f), LevelAt(100.0f, 22000.0f), open * 0.1f);  // the bass stays
}

TEST_F(AudioEngineTest, OneShotsEndAndTheNullDeviceKeepsWhatWasPlayedInRealTime) {
    const auto clip = Tone(Waveform::Square, 440.0f, 0.1f);
    GameObject& object = engine.scene().CreateObject("Source");
    auto& source = object.AddComponent<AudioSource>();
    source.playOnEnable = false;
    // Capturing has to start before the frames run, since without it nothing is mixed and there
    // would be no samples to measure below.
    audio.StartCapture();
    source.PlayOneShot(*clip);
    EXPECT_TRUE(source.isPlaying());
    // Half of the 0.1 s clip has passed here. The second frame brings the total to 0.11 s, just
    // past its end, so the voice must be gone.
    engine.Frame(0.05f);
    EXPECT_TRUE(source.isPlaying());
    // Rms gives 0 for a capture shorter than this start frame, so the check also fails if too few
    // samples were kept.
    EXPECT_GT(Rms(audio.CapturedSamples(), AudioEngine::kNullCapture - 2000, 0), 0.1f);
    engine.Frame(0.06f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(audio.VoiceCount(), 0);
}

// Headless nothing listens, so nothing is mixed: the voices only move on. They must still end in the
// same frame as they do when their sound is mixed and kept.
TEST_F(AudioEngineTest, WithoutACaptureVoicesEndInTheSameFramesAsWhenMixed) {
    std::vector<std::unique_ptr<AudioClip>> clips;
    for (float seconds : {0.05f, 0.1f, 0.37f, 0.6f})
        clips.push_back(Tone(Waveform::Sine, 330.0f, seconds));
    AudioEngine heard;
    heard.StartCapture();
    // Gives an engine 21 voices: four clips at five pitches, and one loop. Both engines must get
    // the same set in the same state, or their counts could not be compared frame by frame.
    const auto playAll = [&](AudioEngine& a) {
        for (const auto& clip : clips)
            for (float pitch : {1.0f, 0.73f, 1.5f, 2.0f, 0.001f}) {
                AudioEngine::VoiceSettings settings;
                settings.pitch = pitch;
                a.Play(*clip, settings, nullptr);
            }
        AudioEngine::VoiceSettings loop;
        loop.loop = true;
        loop.pitch = 1.3f;
        a.Play(*clips[0], loop, nullptr);
    };
    playAll(audio);
    playAll(heard);
    const int started = audio.VoiceCount();
    // The frames add up to about 2.9 s and include one of zero length. The 0.6 s clip at pitch
    // 0.73 needs about 0.82 s and so ends on the way, while at pitch 0.001 even the 0.05 s clip
    // would need 50 s.
    for (float frame : {1.0f / 60.0f, 1.0f / 30.0f, 0.0f, 0.1f, 1.0f / 7.0f, 1.0f / 3.0f, 1.0f / 60.0f,
                        0.25f, 1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f}) {
        engine.Frame(frame);
        // The engine's frame does not reach this separately made AudioEngine, so it is moved on by
        // hand, once for each frame.
        heard.AfterLateUpdate();  // the same real time as the engine's frame
        ASSERT_EQ(audio.VoiceCount(), heard.VoiceCount()) << "after a frame of " << frame << " s";
    }
    EXPECT_LT(audio.VoiceCount(), started);
    EXPECT_GT(audio.VoiceCount(), 1) << "the slow voices and the loop play on";
    EXPECT_FALSE(audio.IsCapturing());
    EXPECT_TRUE(audio.CapturedSamples().empty());
    // Shows that the second engine really mixed sound, without which the equal counts would
    // compare two silent engines.
    EXPECT_GT(Rms(heard.CapturedSamples(), 0, 0), 0.01f);
}

TEST_F(AudioEngineTest, LoopsStopWhenTheirSourceIsSwitchedOffWhileOneShotsRingOut) {
    const auto hum = Tone(Waveform::Sine, 200.0f, 0.05f);
    const auto bang = Tone(Waveform::Noise, 0.0f, 0.5f);
    GameObject& object = engine.scene().CreateObject("Source");
    // The object is switched off before the source is added, so that clip and loop are already set
    // when the source is first enabled.
    object.SetActive(false);
    auto& source = object.AddComponent<AudioSource>();
    source.clip = hum.get();
    source.loop = true;
    object.SetActive(true);  // plays on enable
    source.PlayOneShot(*bang);
    EXPECT_EQ(audio.VoiceCount(), 2);
    // Four times the hum's 0.05 s, yet short of the bang's 0.5 s. The later 0.4 s frame takes the
    // bang to 0.6 s and ends it.
    engine.Frame(0.2f);
    EXPECT_EQ(audio.VoiceCount(), 2);  // the loop goes on past its clip's end
    object.SetActive(false);
    EXPECT_EQ(audio.VoiceCount(), 1);
    engine.Frame(0.4f);
    EXPECT_EQ(audio.VoiceCount(), 0);
}

TEST_F(AudioEngineTest, SpatialSourcesPanByTheirPlaceAcrossTheListenersView) {
    const auto clip = Tone(Waveform::Sine, 300.0f, 0.5f);
    engine.scene().CreateObject("Ears").AddComponent<AudioListener>();
    GameObject& object = engine.scene().CreateObject("Right");
    // Six units along +x and ten along +z, about 31 degrees off the +z axis. The right channel,
    // index 1, must then be more than three times as loud as the left.
    object.transform().SetPosition({6.0f, 0.0f, 10.0f});
    auto& source = object.AddComponent<AudioSource>();
    source.spatialBlend = 1.0f;
    source.PlayOneShot(*clip);
    const std::vector<float> out = Render(4096);
    EXPECT_GT(Rms(out, 0, 1), 3.0f * Rms(out, 0, 0));
}

TEST_F(AudioEngineTest, MuteAndTheMixersVolumeScaleTheMasterBus) {
    const auto clip = Tone(Waveform::Sine, 300.0f, 1.0f);
    audio.SetMixer(&mixer);
    audio.Play(*clip, {}, nullptr);
    // The level before any change, against which the halved volume is measured. The clip does not
    // loop, so it has to outlast all 6144 frames rendered in this test.
    const float full = Rms(Render(2048), 0, 0);
    audio.SetMuted(true);
    // This block is thrown away because it still holds the fade; measured with it, the level could
    // not be exactly 0. The same is done after unmuting.
    Render(512);  // the gain eases down over one block
    EXPECT_EQ(Rms(Render(1024), 0, 0), 0.0f);
    audio.SetMuted(false);
    ASSERT_TRUE(mixer.SetFloat(AudioMixer::kMasterVolume, 0.5f));
    Render(512);
    EXPECT_NEAR(Rms(Render(2048), 0, 0), full * 0.5f, full * 0.05f);
    EXPECT_FALSE(mixer.SetFloat("NoSuchParameter", 1.0f));
}

TEST(AudioClip, SynthesisesItsTonesAtTheirFrequencyAndLength) {
    const auto tone = Tone(Waveform::Sine, 441.0f, 0.5f);
    AudioClip& clip = *tone;
    clip.tones.push_back(clip.tones[0]);
    // The tones now cover 0 to 0.5 s and 0.75 to 1.25 s, which gives the total of 1.25 s and a
    // silent gap around 0.6 s.
    clip.tones[1].start = 0.75f;
    EXPECT_EQ(clip.SampleCount(), static_cast<std::size_t>(1.25f * AudioClip::kSampleRate)) << "from the recipe";
    const std::vector<float>& samples = clip.Samples();
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(1.25f * AudioClip::kSampleRate));
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size() / 3; ++i)
        crossings += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f) ? 1 : 0;
    // A sine crosses zero twice a cycle. A third of the clip is about 0.417 s, wholly inside the
    // first tone, so 2 * 441 * 0.417 gives about 367 crossings.
    EXPECT_NEAR(crossings, 2 * 441 * 0.5 * (samples.size() / 3.0) / (0.5 * AudioClip::kSampleRate), 2);
    EXPECT_EQ(samples[static_cast<std::size_t>(0.6f * AudioClip::kSampleRate)], 0.0f);  // the gap
    clip.tones[1].start = 1e30f;  // outside any clip: adds nothing
    clip.tones.push_back(clip.tones[0]);
    clip.tones[2].duration = std::numeric_limits<float>::quiet_NaN();
    clip.length = 1000.0f;
    // The samples were already built from the old recipe, so the clip is told of the edits before
    // it is asked again. The count and the built samples must both stop at kMaxSeconds.
    clip.Invalidate();
    EXPECT_EQ(clip.SampleCount(), static_cast<std::size_t>(AudioClip::kMaxSeconds * AudioClip::kSampleRate));
    EXPECT_EQ(clip.Samples().size(),
              static_cast<std::size_t>(AudioClip::kMaxSeconds * AudioClip::kSampleRate));
}

}  // namespace
}  // namespace platform
