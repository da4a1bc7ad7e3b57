#pragma once
// Picks the 3D scene's render scale from measured frame times: slow frames lower it a step at a time,
// frames on time raise it again. Hysteresis keeps it still on a steady load: lowering needs a second
// of slow frames, raising three seconds of frames on time, the windows start again after every change,
// and a raise that had to be taken back waits twice as long before it is tried again, up to a few
// times, after which that scale is the ceiling.

#include <array>

namespace platform {

struct ResolutionSettings {
    float minScale = 0.5f;
    float maxScale = 1.0f;
    float step = 0.1f;
    float slowFactor = 1.2f;    // a window whose mean frame time exceeds the target by this is slow
    float onTimeFactor = 1.05f; // and one within this is on time
    float window = 0.5f;        // seconds of real time per measured window
    float lowerAfter = 1.0f;    // seconds of slow windows before a step down
    float raiseAfter = 3.0f;    // seconds of windows on time before a step up
    int maxRetries = 2;         // failed raises to a scale before it becomes the ceiling
};

class ResolutionController {
public:
    explicit ResolutionController(ResolutionSettings settings = {});

    void SetTargetFrameTime(float seconds) { _targetFrameTime = seconds; }
    float targetFrameTime() const { return _targetFrameTime; }
    // One frame of the given real length; true when the scale changed.
    bool AddFrame(float realFrameTime);

    float scale() const { return _scale; }
    // Sets the scale (clamped to the settings) and starts measuring afresh.
    void SetScale(float scale);
    int changes() const { return _changes; }
    const ResolutionSettings& settings() const { return _settings; }

private:
    static constexpr int kMaxLevels = 32;

    int LevelOf(float scale) const;
    float ScaleOf(int level) const;
    void CloseWindow(float meanFrameTime);
    void ChangeTo(int level);

    ResolutionSettings _settings;
    float _targetFrameTime = 1.0f / 60.0f;
    float _scale = 1.0f;
    int _level = 0;  // steps below maxScale
    float _windowTime = 0.0f;
    int _windowFrames = 0;
    float _slowTime = 0.0f;
    float _onTimeTime = 0.0f;
    // Real time since the last raise (negative when the last change was not a raise).
    float _sinceRaise = -1.0f;
    int _changes = 0;
    // Per level: how often a raise to it was taken back, and the extra wait that earns.
    std::array<int, kMaxLevels> _failedRaises{};
};

}  // namespace platform
