#pragma once
// Drags with a finger: the first touch on the screen leads.

#include "gameplay/InputProcessor.h"

class TouchProcessor : public InputProcessor {
public:
    platform::Vector2 GetPosition() const override;
    bool HasInput() const override;

    std::string TypeName() const override { return "TouchProcessor"; }

    template <class V>
    void Fields(V& /*v*/) {}
};
