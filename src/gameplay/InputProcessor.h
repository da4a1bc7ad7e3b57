#pragma once
// One source of drags (mouse, touch, keys): each frame it reports how far the pointer moved since the
// previous frame of the drag, in fractions of the screen.

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"

class InputProcessor : public platform::Behaviour {
public:
    // The pointer's movement since the previous frame; (0, 0) in the first frame of a drag.
    platform::Event<platform::Vector2> OnInputDelta;

    // The pointer's position, each coordinate a fraction of the screen size from the bottom-left corner.
    virtual platform::Vector2 GetPosition() const = 0;
    // The pointer is down.
    virtual bool HasInput() const = 0;

    void ProcessInput();

    void Update() override { ProcessInput(); }

protected:
    InputProcessor() = default;

    platform::Vector2 lastPosition{0.0f};
    bool hasInput = false;
};
