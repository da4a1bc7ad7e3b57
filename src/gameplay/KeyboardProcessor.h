#pragma once
// Slides with the keys on a desktop: while the left or right arrow (or A or D) is held, a virtual
// pointer moves sideways at `slideSpeed` screen widths per second of real time, and is reported like a
// drag of the mouse or a finger.

#include "gameplay/InputProcessor.h"

class KeyboardProcessor : public InputProcessor {
public:
    // Screen widths per second.
    float slideSpeed = 0.6f;

    platform::Vector2 GetPosition() const override { return _position; }
    bool HasInput() const override { return Direction() != 0; }

    void Update() override;

    std::string TypeName() const override { return "KeyboardProcessor"; }

    template <class V>
    void Fields(V& v) {
        v("slideSpeed", slideSpeed);
    }

private:
    // -1 left, +1 right, 0 for neither or both.
    int Direction() const;

    platform::Vector2 _position{0.0f};
};
