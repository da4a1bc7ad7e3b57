#pragma once
// Something the hero picks up on contact. Its motion (and the magnet's pull) belong to the object's
// movement component.

#include "gameplay/CollectableType.h"
#include "platform/scene/Behaviour.h"

class Collectable : public platform::Behaviour {
public:
    virtual CollectableType Type() const = 0;

protected:
    Collectable() = default;
};
