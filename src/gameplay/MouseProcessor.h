#pragma once
// Drags with the primary mouse button.

#include "gameplay/InputProcessor.h"

class MouseProcessor : public InputProcessor {
public:
    platform::Vector2 GetPosition() const override;
    bool HasInput() const override;

    std::string TypeName() const override { return "MouseProcessor"; }

    template <class V>
    void Fields(V& /*v*/) {}
};
