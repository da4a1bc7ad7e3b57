#pragma once
// The hero: health held as a fraction of its maximum, experience and level, and the events through which
// the game manager and the screens follow it.

#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"

class Player : public platform::Behaviour {
public:
    platform::Event<float> HpValueChanged;
    platform::Event<float> XpValueChanged;
    platform::Event<int> LevelChanged;
    platform::Event<> DamageReceived;
    platform::Event<> PlayerDied;
    platform::Event<> WeaponFired;

    int Level() const { return _level; }
    float Xp() const { return _xp; }
    float Hp01() const { return _hp01; }

    // Back to the state of a new level: full health, level 1, no experience. Raises no event.
    void ResetState();

private:
    int _level = 1;
    float _xp = 0.0f;
    float _hp01 = 1.0f;
};
