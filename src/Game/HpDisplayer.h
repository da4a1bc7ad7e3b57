#pragma once
// The hero's health as whole numbers: current over maximum ("100/200").

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"
#include "platform/ui/Text.h"

namespace Game {

class HpDisplayer : public platform::Behaviour {
public:
    void DisplayHp(float hp, float maxHp);

    template <class V>
    void Fields(V& v) {
        v("_text", _text);
    }

private:
    platform::ObjRef<platform::Text> _text;
};

}  // namespace Game
