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

TimeState& State() {
    static TimeState state;
    return state;
}

unsigned& ClockRun() {
    static unsigned run = 0;
    return run;
}

}  // namespace

float Time::time() {
    return static_cast<float>(State().time);
}
double Time::timeAsDouble() {
    return State().time;
}
float Time::deltaTime() {
    return State().inFixedStep ? State().fixedDeltaTime : State().deltaTime;
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(State().unscaledTime);
}
float Time::timeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    State().timeScale = std::max(0.0f, scale);
}
float Time::fixedDeltaTime() {
    return State().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float step) {
    State().fixedDeltaTime = std::max(0.0001f, step);
}
float Time::fixedTime() {
    return static_cast<float>(State().inFixedStep ? State().fixedTime : State().time);
}
int Time::frameCount() {
    return State().frameCount;
}

unsigned Time::clockRun() {
    return ClockRun();
}

void Time::Reset() {
    ++ClockRun();
    State() = TimeState{};
}

void Time::BeginFrame(float realDelta) {
    TimeState& s = State();
    s.unscaledDeltaTime = std::max(0.0f, realDelta);
    s.unscaledTime += s.unscaledDeltaTime;
    s.deltaTime = std::min(s.unscaledDeltaTime, maximumDeltaTime) * s.timeScale;
    s.time += s.deltaTime;
    ++s.frameCount;
}

void Time::SetFixedTime(double fixedTime) {
    State().fixedTime = fixedTime;
    State().inFixedStep = true;
}

void Time::EndFixedSteps() {
    State().inFixedStep = false;
}

}  // namespace platform
