/*
 * Gives the engine a text name for each type registered here and builds a one-line snapshot of the
 * running game. RegisterGameTypes calls the engine modules, then the two local helpers for configs
 * and game flow, then the registration functions of the game's other parts. StatusLine goes from
 * the current engine's scene to the GameManager, its progress manager and the Player, and joins
 * their figures into one string. Nothing is stored between calls, so each status is read afresh
 * from the scene.
 */
#include "gameplay/GameTypes.h"

#include <cstdio>

#include "Configs/GameConfig.h"
#include "Configs/LevelConfig.h"
#include "Configs/WaveConfig.h"
#include "Core/CoreTypes.h"
#include "Game/Analytics/AnalyticsTypes.h"
#include "Game/UI/PauseTypes.h"
#include "Game/Analytics/FramerateWatcher.h"
#include "Game/EnemySpawner.h"
#include "Game/RunnerPoolManager.h"
#include "Game/RuntimeParent.h"
#include "Game/SaveLoad/GameProgressManager.h"
#include "Game/SaveLoad/GameProgressSerializer.h"
#include "Game/ScreenTypes.h"
#include "Game/UiRoot.h"
#include "Game/Weapon/WeaponTypes.h"
#include "gameplay/EnemyTypes.h"
#include "gameplay/HeroTypes.h"
#include "Core/Perk/PerksHolder.h"
#include "gameplay/GameManager.h"
#include "gameplay/InfinityRoad.h"
#include "gameplay/PeriodicMove.h"
#include "gameplay/Player.h"
#include "gameplay/RoadTile.h"
#include "gameplay/RotateAroundAxis.h"
#include "gameplay/SpawnGroup.h"
#include "gameplay/SpawnPoint.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/assets/EngineTypes.h"
#include "platform/packages/ragdoll/RagdollTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "platform/assets/Fields.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"

namespace Game {

namespace {

// The strings are the names content files use, so they have to stay the same when a C++ class is
// renamed, or content that names them no longer matches.
void RegisterConfigs() {
    platform::RegisterAsset<Configs::GameConfig>("GameConfig");
    platform::RegisterAsset<Configs::LevelConfig>("LevelConfig");
    platform::RegisterAsset<Configs::WaveConfig>("WaveConfig");
}

// " hero_level=3 hp=180/200 x=0.50 perks=Gun:1,MaxHealth:2": the hero's part of the status line.
std::string HeroStatus(const Player* player) {
    // Without a hero the status line simply ends after the enemy part.
    if (!player) return {};
    char line[96];
    std::snprintf(line, sizeof line, " hero_level=%d hp=%.0f/%.0f x=%.2f", player->Level(),
                  static_cast<double>(player->Hp()), static_cast<double>(player->MaxHp()),
                  static_cast<double>(player->transform().localPosition().x));
    // The comma goes in front of an entry once the text has content, so Gun at level 1 followed by
    // MaxHealth at level 2 gives "Gun:1,MaxHealth:2" with no stray separator. The list grows in a
    // string because its length has no fixed bound, unlike the numbers in the 96-byte buffer.
    std::string perks;
    if (const Core::Perk::PerksHolder* holder = player->perksHolder.get()) {
        for (const auto& perk : *holder->GetPerks()) {
            if (!perk) continue;
            perks += (perks.empty() ? "" : ",") + perk->Name() + ":" + std::to_string(perk->Level());
        }
    }
    // One operand must be a std::string, since two character arrays cannot be added.
    return line + std::string(" perks=") + (perks.empty() ? "none" : perks);
}
void RegisterGameFlow() {
    platform::RegisterComponent<GameManager>("GameManager");
    platform::RegisterComponent<Player>("Player");
    platform::RegisterComponent<UiRoot>("UiRoot");
    platform::RegisterComponent<EnemySpawner>("EnemySpawner");
    platform::RegisterComponent<InfinityRoad>("InfinityRoad");
    platform::RegisterComponent<RoadTile>("RoadTile");
    platform::RegisterComponent<SpawnGroup>("SpawnGroup");
    platform::RegisterComponent<SpawnPoint>("SpawnPoint");
    platform::RegisterComponent<PeriodicMove>("PeriodicMove");
    platform::RegisterComponent<RotateAroundAxis>("RotateAroundAxis");
    platform::RegisterComponent<RunnerPoolManager>("RunnerPoolManager");
    platform::RegisterComponent<RuntimeParent>("RuntimeParent");
    platform::RegisterComponent<Analytics::FramerateWatcher>("FramerateWatcher");
    platform::RegisterComponent<SaveLoad::GameProgressManager>("GameProgressManager");
    platform::RegisterComponent<SaveLoad::GameProgressSerializer>("GameProgressSerializer");
}

}  // namespace

void RegisterGameTypes() {
    // The engine's modules first: game types may build on theirs.
    platform::RegisterEngineTypes();
    platform::RegisterPhysicsTypes();
    platform::RegisterRenderTypes();
    platform::RegisterUiTypes();
    platform::RegisterRagdollTypes();
    platform::RegisterAnimationTypes();
    RegisterConfigs();
    RegisterGameFlow();
    RegisterWeaponTypes();
    RegisterCoreTypes();
    RegisterHeroTypes();
    RegisterEnemyTypes();
    Analytics::RegisterAnalyticsTypes();
    UI::RegisterPauseTypes();
    RegisterScreenTypes();
}

std::string StatusLine() {
    if (!platform::Engine::HasCurrent()) return {};
    const GameManager* manager = platform::Engine::Current().scene().FindObjectOfType<GameManager>();
    // A missing manager also yields a null progress manager, so the one test below covers both
    // cases and manager can be used freely after it.
    const SaveLoad::GameProgressManager* progress = manager ? manager->progressManager() : nullptr;
    if (!progress) return {};
    char line[96];
    std::snprintf(line, sizeof line, "level=%d wave=%d progress=%.2f", progress->CumulativeLevel(),
                  manager->LevelWave(), static_cast<double>(manager->LevelProgress()));
    // HeroStatus brings its own leading space, so no separator is added here, and an absent hero
    // leaves no trailing gap.
    return line + EnemyStatus() + HeroStatus(platform::Engine::Current().scene().FindObjectOfType<Player>());
}

}  // namespace Game
