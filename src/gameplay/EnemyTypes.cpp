#include "gameplay/EnemyTypes.h"

#include "Core/Movement/BossMovement.h"
#include "Game/EnemyBoss.h"
#include "Game/Weapon/ProjectileWeaponData.h"
#include "gameplay/DamageReceiver.h"
#include "gameplay/Enemy.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Fields.h"
#include "platform/packages/ragdoll/RagdollController.h"

namespace Game {

void RegisterEnemyTypes() {
    platform::RegisterComponent<Enemy>("Enemy");
    platform::RegisterComponent<EnemyBoss>("EnemyBoss");
    platform::RegisterComponent<Core::Movement::BossMovement>("BossMovement");
}

}  // namespace Game
