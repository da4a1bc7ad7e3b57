#pragma once
// Turns presses into button clicks: a press (mouse button 0 or any finger) over a button and its
// release over the same button click it. The topmost interactable button under the pointer takes the
// press. Runs after the input is committed, before Update.

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ObjRef.h"
#include "platform/ui/Button.h"

namespace platform {

class UiPointerSystem final : public EngineSystem {
public:
    // Adds the input system first when missing, so the pointer sees each frame's committed input.
    static UiPointerSystem& Of(Engine& engine);

    // The topmost interactable button whose rectangle holds the point (screen pixels), or nullptr.
    static Button* ButtonAt(const Scene& scene, Vector2 screenSize, Vector2 point);

    void BeforeUpdate() override;

private:
    struct Press {
        int pointer;  // -1 for the mouse, else the finger id
        ObjRef<Button> button;
    };
    void Begin(int pointer, Vector2 position);
    void End(int pointer, Vector2 position, bool canceled);

    std::vector<Press> _presses;
};

}  // namespace platform
