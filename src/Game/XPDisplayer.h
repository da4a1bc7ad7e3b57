#pragma once
// The hero's experience: gathered over needed for the next level ("25/30"), fractions shown as such.

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"
#include "platform/ui/Text.h"

namespace Game {

class XPDisplayer : public platform::Behaviour {
public:
    void DisplayXp(float xp, float maxXp);

    template <class V>
    void Fields(V& v) {
        v("_xpText", _xpText);
    }

private:
    platform::ObjRef<platform::Text> _xpText;
};

}  // namespace Game
