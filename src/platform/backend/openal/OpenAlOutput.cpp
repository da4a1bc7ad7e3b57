/*
 * Streams the audio engine's mix to the default OpenAL device through one source and a ring of
 * kBlocks buffers. Open builds the device, context, source and buffers; Pump then has to be called
 * regularly. Its first call fills the whole queue and starts playback, and later calls refill the
 * buffers that have finished. Fill renders one block, converts it to 16-bit stereo and queues it.
 */
#include "platform/backend/openal/OpenAlOutput.h"

#include <algorithm>
#include <cmath>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <cstdlib>
#include <filesystem>
#endif

namespace platform {

#ifdef __EMSCRIPTEN__
namespace {

// Browsers start audio suspended until the page is touched: every touch, click or key resumes the
// contexts (a no-op once running); window.gameState.audio tells the page and its tests the state.
EM_JS(void, InstallAudioUnlock, (), {
    var publish = function() {
        // Keeps an object the page has already made. With several contexts the last one found sets
        // the state; with none it stays "none".
        var s = window.gameState || (window.gameState = {});
        var state = "none";
        if (typeof AL != "undefined" && AL.contexts) {
            for (var id in AL.contexts) {
                var c = AL.contexts[id];
                if (c && c.audioCtx) state = c.audioCtx.state;
            }
        }
        s.audio = state;
    };
    var resume = function() {
        if (typeof AL == "undefined" || !AL.contexts) return;
        for (var id in AL.contexts) {
            var c = AL.contexts[id];
            // Publishes whether the resume succeeds or is refused, so the page sees the state
            // without waiting for the next timer tick.
            if (c && c.audioCtx && c.audioCtx.state != "running") c.audioCtx.resume().then(publish, publish);
        }
    };
    [ "pointerdown", "touchend", "mousedown", "keydown" ].forEach(
        function(type) { window.addEventListener(type, resume, true); });
    publish();
    setInterval(publish, 500);
});

}  // namespace
#else
namespace {

// A sound server or card to play on. Without one, OpenAL's own probing of the system's sound
// libraries only fills the terminal with their complaints.
bool SoundDevicePresent() {
    namespace fs = std::filesystem;
    // The overloads taking an error code return false for an unreadable path instead of throwing.
    std::error_code ignored;
    // These variables name a server that may be remote, so they count even without a local device.
    if (std::getenv("PULSE_SERVER") || std::getenv("PIPEWIRE_REMOTE")) return true;
    if (fs::exists("/dev/snd", ignored)) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const fs::path dir(runtime);
        if (fs::exists(dir / "pulse" / "native", ignored) || fs::exists(dir / "pipewire-0", ignored)) return true;
    }
    return false;
}

}  // namespace
#endif

std::unique_ptr<OpenAlOutput> OpenAlOutput::Open(std::string& error) {
#ifndef __EMSCRIPTEN__
    if (!SoundDevicePresent()) {
        error = "no sound card or sound server found";
        return nullptr;
    }
#endif
    // Each early return below drops this pointer, and the destructor releases whatever had been
    // made by then.
    std::unique_ptr<OpenAlOutput> output(new OpenAlOutput());
    output->_device = alcOpenDevice(nullptr);
    if (!output->_device) {
        error = "no sound device (OpenAL could not open the default one)";
        return nullptr;
    }
    output->_context = alcCreateContext(output->_device, nullptr);
    if (!output->_context || !alcMakeContextCurrent(output->_context)) {
        error = "the sound device refused an OpenAL context";
        return nullptr;
    }
    alGenSources(1, &output->_source);
    alGenBuffers(kBlocks, output->_buffers.data());
    // OpenAL holds the first error until it is read, so one check covers both calls.
    if (alGetError() != AL_NO_ERROR) {
        error = "OpenAL could not make its source and buffers";
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    InstallAudioUnlock();
#endif
    return output;
}

OpenAlOutput::~OpenAlOutput() {
    if (_context) {
        if (_source) {
            alSourceStop(_source);
            // Detaching empties the source's queue; a buffer still queued cannot be deleted. The
            // context then stops being current before it is destroyed, and the device closes last.
            alSourcei(_source, AL_BUFFER, 0);
            alDeleteSources(1, &_source);
            alDeleteBuffers(kBlocks, _buffers.data());
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(_context);
    }
    if (_device) alcCloseDevice(_device);
}

void OpenAlOutput::Fill(AudioEngine& audio, ALuint buffer) {
    // Two samples per frame, left and right interleaved; after the first call the sizes match and
    // nothing is reallocated.
    _mix.resize(2 * kBlockFrames);
    _pcm.resize(2 * kBlockFrames);
    audio.Render(_mix.data(), kBlockFrames);
    // Clamping comes before scaling: a sample of 1.5 becomes 32767, where 49151 would not fit in
    // 16 bits. A sample of 0.5 becomes 16384.
    for (std::size_t i = 0; i < _mix.size(); ++i)
        _pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(_mix[i], -1.0f, 1.0f) * 32767.0f));
    // OpenAL copies the data, so _pcm can be reused for the next block straight away.
    alBufferData(buffer, AL_FORMAT_STEREO16, _pcm.data(),
                 static_cast<ALsizei>(_pcm.size() * sizeof(std::int16_t)), AudioEngine::kSampleRate);
    alSourceQueueBuffers(_source, 1, &buffer);
}

void OpenAlOutput::Pump(AudioEngine& audio) {
    if (!_primed) {
        // The whole queue is filled before playing, which gives later calls that much time before
        // sound runs out.
        for (ALuint buffer : _buffers)
            Fill(audio, buffer);
        alSourcePlay(_source);
        _primed = true;
        return;
    }
    ALint processed = 0;
    alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint buffer = 0;
        // Yields the oldest finished buffer; Fill puts it at the back of the queue, so blocks play
        // in the order they were rendered.
        alSourceUnqueueBuffers(_source, 1, &buffer);
        Fill(audio, buffer);
    }
    // After a stall longer than the queue (a hidden tab, a long frame) the source stops: start again.
    ALint state = AL_PLAYING;
    // Checked after the refill, so a source that ran dry restarts on newly rendered blocks.
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(_source);
}

}  // namespace platform
