/*
 * Registers the enemy components under the names given here, and builds the enemy part of the
 * status line from the statistics and the spawner found in the current scene.
 */
#include "gameplay/EnemyTypes.h"

#include <cstdio>

#include "Core/Movement/BossMovement.h"
#include "Game/DeadBodySink.h"
#include "Game/EnemySpawner.h"
#include "Game/PassedEnemySink.h"
#include "Game/GameStats/GameStatsManager.h"
#include "Game/EnemyBoss.h"
#include "Game/Weapon/ProjectileWeaponData.h"
#include "gameplay/DamageReceiver.h"
#include "gameplay/Enemy.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Fields.h"
#include "platform/packages/ragdoll/RagdollController.h"
#include "platform/scene/Engine.h"

namespace Game {

void RegisterEnemyTypes() {
    platform::RegisterComponent<Enemy>("Enemy");
    platform::RegisterComponent<EnemyBoss>("EnemyBoss");
    platform::RegisterComponent<Core::Movement::BossMovement>("BossMovement");
    platform::RegisterComponent<DeadBodySink>("DeadBodySink");
    platform::RegisterComponent<PassedEnemySink>("PassedEnemySink");
}

std::string EnemyStatus() {
    // Asked first, because the scene is reached through the current engine.
    if (!platform::Engine::HasCurrent()) return {};
    const auto* spawner = platform::Engine::Current().scene().FindObjectOfType<EnemySpawner>();
    if (!spawner) return {};
    // Room enough: two labels of 7 characters and two ints of at most 11 make 36, plus the
    // terminator.
    char line[64];
    std::snprintf(line, sizeof line, " kills=%d alive=%d", GameStats::GameStatsManager::Instance().GetStats().killCount,
                  spawner->EnemiesAlive());
    return line;
}

}  // namespace Game
