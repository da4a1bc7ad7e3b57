#pragma once
// Muffles the game's sound as the hero's health falls: the mixer's master low-pass cutoff follows
// health linearly, from the cutoff at zero health to the cutoff at full health.

#include "platform/audio/AudioMixer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"

class Player;

namespace Game {

class PlayerHpAudioEffect : public platform::Behaviour {
public:
    void Update() override;
    float GetFrequencyCutoff() const;

    template <class V>
    void Fields(V& v) {
        v("_player", _player);
        v("_mixer", _mixer);
        v("_minHpFrequencyCutoff", _minHpFrequencyCutoff);
        v("_maxHpFrequencyCutoff", _maxHpFrequencyCutoff);
    }

private:
    platform::ObjRef<Player> _player;
    platform::AudioMixer* _mixer = nullptr;
    int _minHpFrequencyCutoff = 300;
    int _maxHpFrequencyCutoff = 22000;
};

}  // namespace Game
