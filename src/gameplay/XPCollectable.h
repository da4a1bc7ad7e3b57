#pragma once
// An experience orb: grants its value when the hero picks it up.

#include "gameplay/Collectable.h"

class XPCollectable : public Collectable {
public:
    CollectableType Type() const override { return CollectableType::Xp; }
    float Value() const { return _value; }

    std::string TypeName() const override { return "XPCollectable"; }

    template <class V>
    void Fields(V& v) {
        Collectable::Fields(v);
        v("_value", _value);
    }

private:
    float _value = 10.0f;
};
