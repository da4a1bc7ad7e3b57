#pragma once
// Sound out through OpenAL (openal-soft on the desktop, emscripten's OpenAL over Web Audio in the
// browser): one streaming source fed with blocks the engine's mixer renders after each frame. In the
// browser the audio context is resumed by the first touch, click or key, as phones require.

#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioEngine.h"

namespace platform {

class OpenAlOutput final : public AudioOutput {
public:
    // The default device, or none (with the reason) when there is no sound device.
    static std::unique_ptr<OpenAlOutput> Open(std::string& error);
    ~OpenAlOutput() override;

    void Pump(AudioEngine& audio) override;

private:
    static constexpr int kBlockFrames = 1024;
    static constexpr int kBlocks = 4;  // about 93 ms queued at 44.1 kHz

    OpenAlOutput() = default;
    void Fill(AudioEngine& audio, ALuint buffer);

    ALCdevice* _device = nullptr;
    ALCcontext* _context = nullptr;
    ALuint _source = 0;
    std::array<ALuint, kBlocks> _buffers{};
    bool _primed = false;
    std::vector<float> _mix;
    std::vector<std::int16_t> _pcm;
};

}  // namespace platform
