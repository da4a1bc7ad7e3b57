/*
 * Subscribes at Start to the hero's and the spawner's events and answers each with a one-shot of
 * its source's clip; an absent source or clip leaves that sound out.
 */
#include "Game/GameSounds.h"

#include "Game/EnemySpawner.h"
#include "gameplay/Player.h"

namespace Game {

void GameSounds::PlayOn(const platform::ObjRef<platform::AudioSource>& source) {
    // One-shots, so quick repeats overlap instead of cutting each other off.
    if (platform::AudioSource* s = source.get(); s && s->clip) s->PlayOneShot(*s->clip);
}

void GameSounds::Start() {
    if (Player* player = _player.get()) {
        player->WeaponFired += [this] { PlayOn(_shot); };
        player->DamageReceived += [this] { PlayOn(_hurt); };
        player->XpValueChanged += [this](float) { PlayOn(_pickup); };
    }
    // Wired apart from the hero, so either half works without the other.
    if (EnemySpawner* spawner = _spawner.get()) {
        spawner->EnemyKilled += [this](Enemy*) { PlayOn(_enemyDeath); };
        spawner->EnemyHeadshotHappened += [this](platform::Vector3) { PlayOn(_headshot); };
    }
}

}  // namespace Game
