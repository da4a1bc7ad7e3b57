#pragma once
// The game's event sounds: the hero's shots, hurts and orb pick-ups, and the enemies' deaths and
// headshots, each played on its own source when the hero or the spawner raises the event.

#include "platform/audio/AudioSource.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"

class Player;

namespace Game {

class EnemySpawner;

class GameSounds : public platform::Behaviour {
public:
    void Start() override;

    template <class V>
    void Fields(V& v) {
        v("_player", _player);
        v("_spawner", _spawner);
        v("_shot", _shot);
        v("_hurt", _hurt);
        v("_pickup", _pickup);
        v("_enemyDeath", _enemyDeath);
        v("_headshot", _headshot);
    }

private:
    static void PlayOn(const platform::ObjRef<platform::AudioSource>& source);

    platform::ObjRef<Player> _player;
    platform::ObjRef<EnemySpawner> _spawner;
    platform::ObjRef<platform::AudioSource> _shot;
    platform::ObjRef<platform::AudioSource> _hurt;
    platform::ObjRef<platform::AudioSource> _pickup;
    platform::ObjRef<platform::AudioSource> _enemyDeath;
    platform::ObjRef<platform::AudioSource> _headshot;
};

}  // namespace Game
