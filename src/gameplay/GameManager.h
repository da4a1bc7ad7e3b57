#pragma once
// The hub of the game scene: wires the hero, the screens, the spawner and the road together, then runs the
// endless loop over the configured levels, each a sequence of waves; pauses, resumes and restarts.

#include <cstddef>
#include <string>
#include <vector>

#include "Configs/GameConfig.h"
#include "Configs/LevelConfig.h"
#include "Configs/WaveConfig.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"
#include "platform/scene/Transform.h"

class Player;
class InfinityRoad;
class Enemy;
class RoadTile;
class XPCollectable;
namespace platform {
class Camera;
}
namespace Core::Perk {
class IPerkData;
class PerkSet;
}  // namespace Core::Perk
namespace Game {
class UiRoot;
class EnemyBoss;
class EnemySpawner;
class RunnerPoolManager;
}  // namespace Game
namespace Game::SaveLoad {
class GameProgressManager;
}
namespace Game::Analytics {
class FramerateWatcher;
}

class GameManager : public platform::Behaviour {
public:
    // The wave's index in the level, from 0: when the wave is announced, before its delay.
    platform::Event<int> BeforeWaveStarted;
    // When the wave starts, after that delay.
    platform::Event<int> WaveStarted;
    platform::Event<const Configs::LevelConfig&> LevelStarted;
    platform::Event<const Configs::LevelConfig&> LevelFinished;
    // 0 at each level start, then the share of completed wave runs after every run.
    platform::Event<float> LevelProgressChanged;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void PauseGame();
    void ResumeGame();
    // Reloads the active scene (at the end of the frame) and resumes time.
    void RestartScene();
    void ResetProgress();
    // Sets up and starts one level; returns the handle of its wave routine.
    platform::RoutineHandle LaunchLevel(const Configs::LevelConfig& config);
    void ForceSendAnalyticsData();
    // The developer's check of the game configuration: logs spawn-group tiers that a wave's enemies cannot
    // supply and enemy templates that are built wrongly. Changes nothing; no game code calls it.
    void CheckGameConfig() const;

    // The last progress raised through LevelProgressChanged (what the level's progress bar aims at).
    float LevelProgress() const { return _levelProgress; }
    // The current level's most recently started wave, counted from 1; 0 until the level's first wave
    // starts (the last wave id still names the previous level's wave then).
    int LevelWave() const { return _levelWave; }
    const Configs::GameConfig* gameConfig() const { return _gameConfig; }
    Game::SaveLoad::GameProgressManager* progressManager() const { return _progressManager.get(); }
    Game::UiRoot* uiRoot() const { return _uiRoot.get(); }

    template <class V>
    void Fields(V& v) {
        v("_player", _player);
        v("_uiRoot", _uiRoot);
        v("_infinityRoad", _infinityRoad);
        v("_enemySpawner", _enemySpawner);
        v("_mainCamera", _mainCamera);
        v("_gameConfig", _gameConfig);
        v("_progressManager", _progressManager);
        v("_poolManager", _poolManager);
        v("_fpsWatcher", _fpsWatcher);
        v("_lightsParent", _lightsParent);
    }

private:
    platform::Routine LevelSwitchRoutine();
    platform::Routine WaveSwitchRoutine(const Configs::LevelConfig& config);
    int LevelCount() const;
    void ResetScene();
    void SetupLevel(const Configs::LevelConfig& config);
    void WarmPools(const Configs::LevelConfig& config);
    void OnLevelStarted(const Configs::LevelConfig& config);
    void SetupWave(const Configs::WaveConfig& wave);
    void OnWaveStarted(int waveId);
    void ReportLevelProgress(float progress);
    void OnLevelFinished(const Configs::LevelConfig& levelConfig, bool lastOfList);

    void DisplayPlayerData();
    void OnPlayerDamaged();
    void OnPlayerDied();
    void OnPlayerWeaponFired();
    // The level-up choice.
    // Gives every level of every configured set its name and level number before play: the hero's
    // default weapon (a level of a set) must know its level from the start, or it would never be
    // offered an upgrade.
    void InitPerkSets();
    void MakeRoomForUpgrades();
    void OnPlayerLevelChanged(int level);
    // Draws the offers and hands them to the screens; false when there is none.
    bool FillUpgradePanel();
    // Into `result` (emptied first): the caller's list keeps its storage from one level-up to the next.
    void GetRandomPerkSets(int neededPerksCount, std::vector<Core::Perk::PerkSet*>& result) const;
    bool IsPerkSetValid(const Core::Perk::PerkSet& perkSet) const;
    bool IsPerkMaxLevel(const Core::Perk::PerkSet& perkSet) const;
    bool IsProjectilePerkAllowed(const Core::Perk::PerkSet& perkSet) const;
    bool IsMeleePerkAllowed(const Core::Perk::PerkSet& perkSet) const;
    void OnUpgradeSelected(Core::Perk::IPerkData& perkData);
    void TestHandleUpgrade(Core::Perk::IPerkData& perkData);

    // Enemies and the road.
    void SetupEnemyParents();
    platform::Transform* CreateParentForEnemyGroups();
    void OnRoadTileSpawned(RoadTile* tile);
    void OnEnemySpawned(Enemy* enemy);
    void OnBossSpawned(Game::EnemyBoss* boss);
    void OnEnemyKilled(Enemy* enemy);
    void OnEnemyHeadshot(const platform::Vector3& headPosition);
    void OnEnemyXpDropped(XPCollectable* collectable);
    void ShowHeadshotPopup(const platform::Vector3& headPosition);

    platform::ObjRef<Player> _player;
    platform::ObjRef<Game::UiRoot> _uiRoot;
    platform::ObjRef<InfinityRoad> _infinityRoad;
    platform::ObjRef<Game::EnemySpawner> _enemySpawner;
    platform::ObjRef<platform::Camera> _mainCamera;
    Configs::GameConfig* _gameConfig = nullptr;
    platform::ObjRef<Game::SaveLoad::GameProgressManager> _progressManager;
    platform::ObjRef<Game::RunnerPoolManager> _poolManager;
    platform::ObjRef<Game::Analytics::FramerateWatcher> _fpsWatcher;
    platform::ObjRef<platform::Transform> _lightsParent;

    platform::ObjRef<platform::Transform> _parentForEnemyInRoad;
    int _lastWaveId = 0;
    int _levelWave = 0;
    // Set by the first death; only reloading the scene (a restart) plays on after it.
    bool _deathHandled = false;
    float _levelProgress = 0.0f;
    std::string _logLine;  // a wave's log line, written in the last one's storage
    // A level-up's draw and offers, kept for their storage.
    std::vector<Core::Perk::PerkSet*> _drawnPerkSets;
    std::vector<Core::Perk::IPerkData*> _offeredUpgrades;
    std::size_t _peakEnemies = 0;  // the level's estimate of enemies out at once (WarmPools)
};
