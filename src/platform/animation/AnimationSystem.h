#pragma once
// Steps every animator of the scene once a frame, walking the animator registry before the scene's
// Update, so poses are written before anything reads them in Update and LateUpdate (a ragdoll's
// pinned muscles copy them in LateUpdate). Switched-off animators are skipped.

#include "platform/scene/Engine.h"

namespace platform {

class AnimationSystem final : public EngineSystem {
public:
    static AnimationSystem& Of(Engine& engine);

    void BeforeUpdate() override;
};

}  // namespace platform
