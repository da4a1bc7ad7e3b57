#pragma once
// A UI element shown and hidden by switching its own scene object on and off.

#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

namespace Core {

class UIBase : public platform::Behaviour {
public:
    platform::Event<> Showed;
    platform::Event<> Hided;

    // The element's own object is switched on, whatever its parents are.
    bool IsShown() const { return gameObject().activeSelf(); }

    // Switches the object on and raises Showed; nothing when shown already.
    void Show();
    // Switches the object off and raises Hided; nothing when hidden already.
    void Hide();
};

}  // namespace Core
