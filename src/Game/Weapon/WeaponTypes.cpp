/*
 * Ties the component names of the combat side to their C++ classes through the platform's
 * component registry. One function does it all: it has the hero types registered first, then adds
 * its own components one after another. It keeps no state of its own.
 */
#include "Game/Weapon/WeaponTypes.h"

#include "Game/HitEffectsManager.h"
#include "Game/ParticleBloodPoolHelper.h"
#include "Game/RunnerPoolManager.h"
#include "Game/Weapon/AreaDamageController.h"
#include "Game/Weapon/BulletController.h"
#include "Game/Weapon/ExplosiveBulletController.h"
#include "Game/Weapon/TargetDummy.h"
#include "Game/Weapon/WeaponController.h"
#include "Game/Weapon/WeaponStand.h"
#include "gameplay/DamageShaderController.h"
#include "gameplay/HeroTypes.h"
#include "platform/assets/Fields.h"

namespace Game {

void RegisterWeaponTypes() {
    RegisterHeroTypes();  // the weapon descriptions
    platform::RegisterComponent<RunnerPoolManager>("RunnerPoolManager");
    platform::RegisterComponent<Weapon::WeaponController>("WeaponController");
    platform::RegisterComponent<Weapon::BulletController>("BulletController");
    platform::RegisterComponent<Weapon::ExplosiveBulletController>("ExplosiveBulletController");
    platform::RegisterComponent<Weapon::AreaDamageController>("AreaDamageController");
    platform::RegisterComponent<HitEffectsManager>("HitEffectsManager");
    // The string equals what WeaponStand::TypeName() returns, so the two have to be changed
    // together.
    platform::RegisterComponent<Weapon::WeaponStand>("WeaponStand");
    platform::RegisterComponent<Weapon::TargetDummy>("TargetDummy");
    platform::RegisterComponent<ParticleBloodPoolHelper>("ParticleBloodPoolHelper");
    platform::RegisterComponent<DamageShaderController>("DamageShaderController");
}

}  // namespace Game
