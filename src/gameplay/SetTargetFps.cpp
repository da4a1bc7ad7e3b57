/*
 * Passes a frame rate to the application only when it differs from the one passed last.
 */
#include "gameplay/SetTargetFps.h"

#include "platform/core/Application.h"

void SetTargetFps::Update() {
    if (target == lastTarget) return;
    platform::Application::SetTargetFrameRate(target);
    lastTarget = target;
}
