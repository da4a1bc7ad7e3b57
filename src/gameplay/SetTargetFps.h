#pragma once
// Applies its authored target frame rate to the application: in the first frame, then whenever the
// target changes.

#include "platform/scene/Behaviour.h"

class SetTargetFps : public platform::Behaviour {
public:
    int target = 60;
    int lastTarget = -1;

    void Update() override;

    std::string TypeName() const override { return "SetTargetFps"; }

    template <class V>
    void Fields(V& v) {
        v("target", target);
    }
};
