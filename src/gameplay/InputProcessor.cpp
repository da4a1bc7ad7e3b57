/*
 * Turns pointer positions into per-frame movements, taking a new starting point whenever input
 * resumes after a break.
 */
#include "gameplay/InputProcessor.h"

void InputProcessor::ProcessInput() {
    if (!HasInput()) {
        hasInput = false;
        return;
    }
    const platform::Vector2 position = GetPosition();
    if (!hasInput) {
        hasInput = true;
        lastPosition = position;
    }
    OnInputDelta.Raise(position - lastPosition);
    lastPosition = position;
}
