#pragma once
// Game time, real time, time scale and the fixed physics step, as the frame loop advances them.

namespace platform {

class Time {
public:
    // Game time: advances by deltaTime each frame, so it stands still while timeScale is 0.
    static float time();
    static double timeAsDouble();
    static float deltaTime();
    // Real time since the engine started, and the real length of this frame.
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    // Game time at the start of the physics step being run (inside FixedUpdate), else time().
    static float fixedTime();
    static int frameCount();
    // Changes each time the clock starts over (a new engine), so state kept beside the clock can tell
    // that its times belong to an earlier run.
    static unsigned clockRun();
    // Longest game frame: a frame that took longer in real time is counted as this long.
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    // Driven by the frame loop only.
    static void Reset();
    static void BeginFrame(float realDelta);
    static void SetFixedTime(double fixedTime);
    static void EndFixedSteps();
};

}  // namespace platform
