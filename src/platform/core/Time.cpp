/*
 * Holds one process-wide clock that the frame loop moves forward and the getters read. BeginFrame
 * adds the real delta to unscaled time and a capped, scaled delta to game time. SetFixedTime then
 * makes deltaTime and fixedTime answer for a physics step until EndFixedSteps switches them back.
 * The running sums are kept in double and narrowed by the float getters.
 */
#include "platform/core/Time.h"

#include <algorithm>

namespace platform {
namespace {

struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0.0;
    bool inFixedStep = false;
    int frameCount = 0;
};

TimeState& Clock() {
    static TimeState state;
    return state;
}

// Kept apart from TimeState because Reset overwrites that whole struct, which would set the count
// back to 0.
unsigned& ClockRun() {
    static unsigned run = 0;
    return run;
}

}  // namespace

float Time::time() {
    return static_cast<float>(Clock().time);
}
double Time::timeAsDouble() {
    return Clock().time;
}
float Time::deltaTime() {
    return Clock().inFixedStep ? Clock().fixedDeltaTime : Clock().deltaTime;
}
float Time::unscaledTime() {
    return static_cast<float>(Clock().unscaledTime);
}
float Time::unscaledDeltaTime() {
    return Clock().unscaledDeltaTime;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(Clock().unscaledTime);
}
float Time::timeScale() {
    return Clock().timeScale;
}
void Time::SetTimeScale(float scale) {
    Clock().timeScale = std::max(0.0f, scale);
}
float Time::fixedDeltaTime() {
    return Clock().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float step) {
    Clock().fixedDeltaTime = std::max(0.0001f, step);
}
float Time::fixedTime() {
    return static_cast<float>(Clock().inFixedStep ? Clock().fixedTime : Clock().time);
}
int Time::frameCount() {
    return Clock().frameCount;
}

unsigned Time::clockRun() {
    return ClockRun();
}

void Time::Reset() {
    ++ClockRun();
    Clock() = TimeState{};
}

void Time::BeginFrame(float realDelta) {
    TimeState& s = Clock();
    s.unscaledDeltaTime = std::max(0.0f, realDelta);
    s.unscaledTime += s.unscaledDeltaTime;
    // The cap comes before the scale: a real delta of 0.5 s at timeScale 2 gives 1/3 * 2, about
    // 0.667 s of game time, while unscaledTime still gains 0.5.
    s.deltaTime = std::min(s.unscaledDeltaTime, maximumDeltaTime) * s.timeScale;
    s.time += s.deltaTime;
    ++s.frameCount;
}

void Time::SetFixedTime(double fixedTime) {
    Clock().fixedTime = fixedTime;
    Clock().inFixedStep = true;
}

void Time::EndFixedSteps() {
    Clock().inFixedStep = false;
}

}  // namespace platform
