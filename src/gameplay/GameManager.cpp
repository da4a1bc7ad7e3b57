/*
 * Runs the session from level to level. Start wires the hero, the panels, the spawner and the road
 * to handlers here, then starts LevelSwitchRoutine, which clears the scene, sets up a level, waits
 * for WaveSwitchRoutine to play its waves and shows the end screen. Pausing works through the time
 * scale, and the level loop takes its return above zero as the signal to go on. Level-ups pause
 * play, draw perk sets and offer the next level of each. Handlers check their references, so a
 * scene without some of the parts still runs.
 */
#include "gameplay/GameManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <typeindex>
#include <vector>

#include "Core/Perk/PerkSet.h"
#include "Core/Perk/PerksHolder.h"
#include "Core/Perk/PlayerPerkData.h"
#include "Game/Analytics/FramerateWatcher.h"
#include "Game/EnemyBoss.h"
#include "Game/EnemySpawner.h"
#include "Game/GameStats/GameStatsManager.h"
#include "Game/RunnerPoolManager.h"
#include "Game/RuntimeParent.h"
#include "Game/SaveLoad/GameProgressManager.h"
#include "Game/UiRoot.h"
#include "Game/Weapon/ArtilleryWeaponData.h"
#include "Game/Weapon/MeleeWeaponData.h"
#include "Game/Weapon/ProjectileWeaponData.h"
#include "gameplay/Collectable.h"
#include "gameplay/Enemy.h"
#include "gameplay/InfinityRoad.h"
#include "gameplay/Player.h"
#include "gameplay/RoadTile.h"
#include "gameplay/SpawnGroup.h"
#include "gameplay/SpawnPoint.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/packages/analytics/Analytics.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

constexpr float kFixedDeltaTime = 0.02f;

}  // namespace

void GameManager::Awake() {
    // Only reported: the uses of the pools below check for null and go on without them.
    if (!_poolManager) platform::Log::Error("Pool manager not assigned", this);
}

// Handlers are added before the level routine starts, so that what the first level raises already
// finds them.
void GameManager::Start() {
    if (Player* player = _player.get()) {
        player->HpValueChanged += [this](float) { DisplayPlayerData(); };
        player->XpValueChanged += [this](float) { DisplayPlayerData(); };
        player->DamageReceived += [this] { OnPlayerDamaged(); };
        player->LevelChanged += [this](int level) { OnPlayerLevelChanged(level); };
        player->PlayerDied += [this] { OnPlayerDied(); };
        player->WeaponFired += [this] { OnPlayerWeaponFired(); };
    }
    if (Game::UiRoot* ui = _uiRoot.get()) {
        ui->Resumed += [this] { ResumeGame(); };
        ui->UpgradeSelected += [this](Core::Perk::IPerkData& perkData) { OnUpgradeSelected(perkData); };
    }
    // The sets must have their perks before the next two calls, which read them.
    InitPerkSets();
    FillUpgradePanel();
    MakeRoomForUpgrades();
    DisplayPlayerData();
    if (Game::EnemySpawner* spawner = _enemySpawner.get()) {
        spawner->EnemyHeadshotHappened += [this](platform::Vector3 position) { OnEnemyHeadshot(position); };
        spawner->EnemyKilled += [this](Enemy* enemy) { OnEnemyKilled(enemy); };
        spawner->EnemySpawned += [this](Enemy* enemy) { OnEnemySpawned(enemy); };
        spawner->BossSpawned += [this](Game::EnemyBoss* boss) { OnBossSpawned(boss); };
        spawner->EnemyXpDropped += [this](XPCollectable* collectable) { OnEnemyXpDropped(collectable); };
    }
    if (_infinityRoad) _infinityRoad->TileSpawned += [this](RoadTile* tile) { OnRoadTileSpawned(tile); };
    // Must precede the level routine, which reads the cumulative level once, at its start.
    if (_progressManager) _progressManager->LoadProgress();
    StartRoutine(LevelSwitchRoutine());
}

void GameManager::OnApplicationPause(bool /*paused*/) {
    ForceSendAnalyticsData();
}

void GameManager::OnApplicationQuit() {
    ForceSendAnalyticsData();
}

void GameManager::PauseGame() {
    platform::Time::SetTimeScale(0.0f);
}

void GameManager::ResumeGame() {
    // After the hero's death only a reload plays on: an upgrade chosen from a level-up of the step that
    // killed it must not start the game again behind the death screen.
    if (_deathHandled) return;
    // This also lets LevelSwitchRoutine leave its wait after the level-end screen and begin the
    // next level.
    platform::Time::SetTimeScale(1.0f);
    platform::Time::SetFixedDeltaTime(kFixedDeltaTime);
}

// Sets the time scale itself instead of calling ResumeGame, which does nothing after the hero's
// death. The death screen left the scale at 0, and the reloaded scene would otherwise stand still.
void GameManager::RestartScene() {
    platform::SceneManager::LoadScene(platform::SceneManager::ActiveSceneName());
    platform::Time::SetTimeScale(1.0f);
    platform::Time::SetFixedDeltaTime(kFixedDeltaTime);
}

void GameManager::ResetProgress() {
    if (_progressManager) _progressManager->ResetProgressCompletely();
}

void GameManager::ForceSendAnalyticsData() {
    platform::Analytics::SendBuffered();
}

// Without a config the count is 0, so the level loop ends before it reads the config.
int GameManager::LevelCount() const {
    return _gameConfig ? static_cast<int>(_gameConfig->Levels().size()) : 0;
}

platform::Routine GameManager::LevelSwitchRoutine() {
    const int cumulativeLevel = _progressManager ? _progressManager->CumulativeLevel() : 1;
    int i = cumulativeLevel - 1;
    // Brings the ever-growing level number into the list. With 5 levels, cumulative level 8 gives
    // i = 7 and then 2, the third level. Adding n keeps a negative start in range: -1 gives 4.
    if (const int n = LevelCount(); n > 0) i = ((i % n) + n) % n;
    while (i < LevelCount()) {
        ResetScene();
        const Configs::LevelConfig* config = _gameConfig->Levels()[static_cast<std::size_t>(i)];
        if (!config) {
            platform::Log::Error("GameConfig " + _gameConfig->name() + ": level " + std::to_string(i) +
                                     " is not set; the level loop stops",
                                 this);
            // Ends the whole level loop, not just this level.
            co_return;
        }
        // Resumes when the level's wave routine has finished. The config is held by reference
        // until then.
        co_await LaunchLevel(*config);
        const bool lastOfList = i >= LevelCount() - 1;
        OnLevelFinished(*config, lastOfList);
        if (_uiRoot) _uiRoot->ShowLevelEndScreen();
        platform::Time::SetTimeScale(0.0f);
        // Waits by frames rather than seconds, since game time stands still until someone raises
        // the scale again.
        while (platform::Time::timeScale() <= 0.0f)
            co_await platform::WaitForNextFrame();
        // The increment below turns -1 into 0, so the list starts over after its last level.
        if (lastOfList) i = -1;
        ++i;
    }
}

void GameManager::ResetScene() {
    // The pools take their copies back before the runtime parent is cleared: enemies not attached
    // to the road hang under that parent, and clearing it first could take pooled objects along.
    if (_poolManager) _poolManager->ReleaseAll();
    if (_enemySpawner) _enemySpawner->ForgetEnemiesInScene();
    // Reset for each level, so the kill, shot and headshot counts are those of the level being
    // played.
    Game::GameStats::GameStatsManager::Instance().Reset();
    Game::RuntimeParent& runtimeParent = Game::RuntimeParent::Instance();
    runtimeParent.Clear();
    runtimeParent.StopAllRoutines();
    if (_player) _player->ResetState();
    if (_fpsWatcher) _fpsWatcher->ResetStats();
}

platform::RoutineHandle GameManager::LaunchLevel(const Configs::LevelConfig& config) {
    // Comes before OnLevelStarted, because WarmPools sets _peakEnemies and SetupEnemyParents
    // reserves room by it.
    SetupLevel(config);
    OnLevelStarted(config);
    return StartRoutine(WaveSwitchRoutine(config));
}

void GameManager::SetupLevel(const Configs::LevelConfig& config) {
    if (_infinityRoad) {
        _infinityRoad->SetRoadElements(config.RoadTiles());
        _infinityRoad->ResetRoad();
    }
    if (_enemySpawner) _enemySpawner->SetRoadWidth(config.RoadWidth());
    WarmPools(config);
    if (_mainCamera) _mainCamera->backgroundColor = config.CameraBackground();
    platform::RenderSettings& look = platform::RenderSettings::Current();
    look.fogColor = config.FogColor();
    look.ambientSkyColor = config.SkyColor();
    look.ambientEquatorColor = config.EquatorColor();
    // The old lights go only when the level brings its own and there is a parent to put them
    // under; otherwise those of the previous level stay.
    if (platform::GameObject* lights = config.LightsTemplate(); lights && _lightsParent) {
        // The children are held in a separate list, so destroying them does not disturb the loop.
        const std::vector<platform::Transform*> children = _lightsParent->children();
        for (platform::Transform* child : children)
            platform::Destroy(child->gameObject());
        platform::Instantiate(*lights, _lightsParent.get());
    }
}

// The enemies of the level's waves and the orbs they may drop while they are out are made now, while the
// level loads, not in the middle of play: one estimate of how many can be out at once serves both, and
// the bullets those enemies' weapons can have out, and the spawn groups. The enemies are wired to the spawner
// as they are made.
void GameManager::WarmPools(const Configs::LevelConfig& config) {
    Game::RunnerPoolManager* pools = _poolManager.get();
    if (!pools) return;
    std::vector<std::pair<const Collectable*, std::size_t>> orbs;
    std::vector<std::pair<const platform::GameObject*, std::size_t>> charges;
    // Added up over the enemy kinds below, so it must start from zero at each level.
    _peakEnemies = 0;
    for (const auto& [enemy, count] : Game::EnemySpawner::PeakEnemyCounts(config.Waves())) {
        _peakEnemies += static_cast<std::size_t>(count);
        pools->WarmEnemyPool(enemy->gameObject(), static_cast<std::size_t>(count), [this](platform::GameObject& copy) {
            Enemy* made = copy.GetComponent<Enemy>();
            if (made && _enemySpawner) _enemySpawner->PrepareEnemy(*made);
        });
        if (const Game::Weapon::ProjectileWeaponData* weapon = enemy->weaponData()) {
            // Each of them firing as fast as it can: the bullets they may have out at once.
            if (const platform::GameObject* charge = weapon->ChargeData().Template()) {
                // Enemies sharing a bullet template share one entry. If 10 enemies can have 3
                // bullets out each and 4 others 5 each, the pool is warmed with 30 + 20 = 50.
                auto known = std::find_if(charges.begin(), charges.end(),
                                          [charge](const auto& entry) { return entry.first == charge; });
                // The iterator returned by insert is used from here on, because growing the vector
                // may have made the old one invalid.
                if (known == charges.end()) known = charges.insert(charges.end(), {charge, 0});
                known->second += static_cast<std::size_t>(count) * static_cast<std::size_t>(weapon->MostChargesOut());
            }
        }
        const Collectable* orb = Collectable::Pooled(enemy->CollectableTemplate());
        // Skips only this enemy's orbs; its bullets have been counted above.
        if (!orb || enemy->CollectableSpawnChance() <= 0.0f) continue;
        auto known = std::find_if(orbs.begin(), orbs.end(), [orb](const auto& entry) { return entry.first == orb; });
        if (known == orbs.end()) known = orbs.insert(orbs.end(), {orb, 0});
        // One orb for each enemy, whatever its drop chance: 20 enemies with a chance of 0.2 still
        // reserve 20, which covers the case that all of them drop.
        known->second += static_cast<std::size_t>(count);
    }
    for (const auto& [orb, count] : orbs)
        pools->WarmCollectablePool(*orb, count);
    for (const auto& [charge, count] : charges)
        pools->WarmChargePool(*charge, count);
    if (const Player* player = _player.get()) player->WarmUpgradeEffects(*pools);
    // Every group the waves may place (they stay until the level ends), made last: nothing they hold runs
    // per frame.
    for (const auto& [group, count] : Game::EnemySpawner::PeakGroupCounts(config.Waves()))
        pools->WarmSpawnGroupPool(*group, static_cast<std::size_t>(count));
}

void GameManager::OnLevelStarted(const Configs::LevelConfig& config) {
    // 0 stands for no wave yet; OnWaveStarted counts from 1.
    _levelWave = 0;
    // The parents are ready before LevelStarted is raised, so a handler that spawns enemies finds
    // the new spawn parent set.
    SetupEnemyParents();
    if (_progressManager) _progressManager->OnLevelStarted(config.name());
    if (_uiRoot && _progressManager) _uiRoot->ShowLevelTitle(_progressManager->CumulativeLevel());
    LevelStarted.Raise(config);
    ReportLevelProgress(0.0f);
}

platform::Routine GameManager::WaveSwitchRoutine(const Configs::LevelConfig& config) {
    const std::vector<Configs::WaveSequence>& waves = config.Waves();
    // Wide enough for any authored repeat counts, so that two huge ones cannot overflow the sum.
    std::int64_t total = 0;
    for (const Configs::WaveSequence& sequence : waves)
        total += sequence.repeatCount;
    int passed = 0;
    for (std::size_t index = 0; index < waves.size(); ++index) {
        const int i = static_cast<int>(index);
        const Configs::WaveSequence& sequence = waves[index];
        const Configs::WaveConfig* wave = sequence.wave;
        if (!wave) {
            platform::Log::Error("Level " + config.name() + ": wave sequence " + std::to_string(i) +
                                     " has no wave; it is skipped",
                                 this);
            continue;
        }
        BeforeWaveStarted.Raise(i);
        // During this delay the spawner still has the groups and enemies of the wave before;
        // SetupWave replaces them only afterwards.
        co_await platform::WaitForSeconds(wave->DelayBeforeWave());
        SetupWave(*wave);
        // Called once for each sequence, not for each of its repeats.
        OnWaveStarted(i);
        // Writing into the kept string reuses its storage from wave to wave.
        _logLine.assign("Launched wave: ");
        _logLine += wave->name();
        platform::Log::Info(_logLine, this);
        for (int run = 0; run < sequence.repeatCount; ++run) {
            if (!wave->UseSpawnGroups()) {
                if (_enemySpawner) {
                    // Waits until the spawn routine is done before the delay below begins. A spawn
                    // group needs no such wait here, as it is asked for in a single call.
                    co_await StartRoutine(
                        _enemySpawner->EnemySpawnRoutine(wave->EnemySpawnCount(), wave->EnemySpawnDelay()));
                }
            } else if (_enemySpawner) {
                _enemySpawner->SpawnRandomGroup();
            }
            // The last repeat takes the delay after the last group, the earlier ones the delay
            // between groups. Three repeats thus wait twice between groups and once after the
            // last.
            const bool last = run >= sequence.repeatCount - 1;
            co_await platform::WaitForSeconds(last ? wave->DelayAfterLastGroup()
                                                   : wave->DelayBetweenGroups());
            // Checked after the delay and in each repeat, so a blocking sequence holds back its
            // own next repeat as well as the next wave. Progress is not counted until no enemy is
            // left alive.
            if (sequence.isBlocker) {
                while (_enemySpawner && _enemySpawner->EnemiesAlive() > 0)
                    co_await platform::WaitForNextFrame();
            }
            ++passed;
            // Progress goes by repeats, not by sequences: with repeat counts 2 and 3 the total is
            // 5, and the first repeat of the second sequence brings it to 3 / 5 = 0.6.
            const float progress = static_cast<float>(passed) / static_cast<float>(total);
            if (_progressManager) _progressManager->SetCurrentLevelProgress(progress);
            char line[64];  // the float as the game's logs show it: up to seven significant digits
            std::snprintf(line, sizeof line, "progress in level: %.7g", static_cast<double>(progress));
            platform::Log::Info(line, this);
            ReportLevelProgress(progress);
        }
    }
}

void GameManager::SetupWave(const Configs::WaveConfig& wave) {
    if (_enemySpawner) _enemySpawner->Setup(wave.SpawnGroups(), wave.Enemies());
}

void GameManager::OnWaveStarted(int waveId) {
    // The id counts from 0 and _levelWave from 1: the first wave gives 0 and 1. OnRoadTileSpawned
    // adds one to the id before comparing it with a point's wave range.
    _lastWaveId = waveId;
    _levelWave = waveId + 1;
    if (_uiRoot) _uiRoot->ShowWaveTitle(waveId);
    if (_progressManager) _progressManager->OnWaveStarted(waveId);
    WaveStarted.Raise(waveId);
}

void GameManager::ReportLevelProgress(float progress) {
    // Stored before the event, so that a handler reading the stored progress gets the same value
    // it is passed.
    _levelProgress = progress;
    LevelProgressChanged.Raise(progress);
}

// The loop number rises in the level's own save, before the level-end panel: a player who quits there
// keeps it.
void GameManager::OnLevelFinished(const Configs::LevelConfig& levelConfig, bool lastOfList) {
    if (_progressManager) _progressManager->OnLevelSuccess(lastOfList);
    // Hidden at the end of each level, whether or not a boss came.
    if (_uiRoot) _uiRoot->HideBossHp();
    LevelFinished.Raise(levelConfig);
}

void GameManager::DisplayPlayerData() {
    if (_uiRoot && _player) _uiRoot->DisplayPlayerData(*_player);
}

void GameManager::OnPlayerDamaged() {
    if (_uiRoot) _uiRoot->SplashDamage();
}

void GameManager::OnPlayerDied() {
    // The hero reports every hit that finds it at no health; hits in the physics step that killed it come
    // after the pause and must not fail the level again (a second "lose", a second played level).
    if (_deathHandled) return;
    _deathHandled = true;
    platform::Time::SetTimeScale(0.0f);
    if (_uiRoot) _uiRoot->ShowDeadScreen();
    if (_progressManager) _progressManager->OnLevelFailed();
}

void GameManager::OnPlayerWeaponFired() {
    Game::GameStats::GameStatsManager::Instance().AddShot();
}

void GameManager::InitPerkSets() {
    if (!_gameConfig) return;
    for (Core::Perk::PerkSet* set : _gameConfig->Perks()) {
        // A set that is already prepared is left alone, so a second call does not prepare it
        // again.
        if (set && !set->PerksInited()) set->InitPerks();
    }
}

// A run gains each perk at most once: the hero's list, the hero bonuses and the panel's cards have their
// room before play, so that a level-up allocates nothing.
void GameManager::MakeRoomForUpgrades() {
    if (!_gameConfig) return;
    const std::vector<Core::Perk::PerkSet*>& sets = _gameConfig->Perks();
    if (Player* player = _player.get()) {
        std::size_t bonuses = 0;
        // A set's kind is judged by its first perk, so emptiness is tested before that perk is
        // read.
        for (const Core::Perk::PerkSet* set : sets)
            bonuses += set && !set->IsEmpty() && dynamic_cast<Core::Perk::PlayerPerkData*>(set->Perks()[0]) ? 1 : 0;
        player->MakeRoomForPerks(sets.size() + 1, bonuses);  // every perk and the default weapon
    }
    if (Game::UiRoot* ui = _uiRoot.get()) ui->MakeRoomForUpgrades(sets, _gameConfig->PerksCountOnLevelUp());
}

void GameManager::OnPlayerLevelChanged(int /*level*/) {
    if (_deathHandled) return;  // no upgrade offer over the death screen
    // Time is stopped before the offer is drawn; each way out below either resumes play or leaves
    // it to the player's choice.
    PauseGame();
    // With nothing left to offer (every perk at its maximum level) there is nothing to choose: play on.
    if (!FillUpgradePanel()) {
        ResumeGame();
        return;
    }
    if (_uiRoot) _uiRoot->ShowUpgradePanel();
}

// Draws perk sets and turns each into the perk one level above the one held. Returns false when
// nothing can be offered, which OnPlayerLevelChanged takes as the reason to play on. Both lists
// are members, so their storage is reused at each level-up.
bool GameManager::FillUpgradePanel() {
    const int needed = _gameConfig ? _gameConfig->PerksCountOnLevelUp() : 0;
    Core::Perk::PerksHolder* holder = _player ? _player->perksHolder.get() : nullptr;
    std::vector<Core::Perk::IPerkData*>& upgrades = _offeredUpgrades;
    upgrades.clear();
    GetRandomPerkSets(needed, _drawnPerkSets);
    for (Core::Perk::PerkSet* set : _drawnPerkSets) {
        const int held = holder ? holder->GetLevelByName(set->Name()) : 0;
        // A perk not held counts as level 0 and is offered at level 1; one held at level 2 is
        // offered at 3. A set without such a level adds no card, so there can be fewer cards than
        // were asked for.
        if (Core::Perk::IPerkData* offer = set->GetPerkByLevel(held + 1)) upgrades.push_back(offer);
    }
    if (_uiRoot) _uiRoot->SetupUpgrades(upgrades);
    return !upgrades.empty();
}

void GameManager::GetRandomPerkSets(int needed, std::vector<Core::Perk::PerkSet*>& result) const {
    result.clear();
    if (!_gameConfig || needed <= 0) return;
    const std::vector<Core::Perk::PerkSet*>& sets = _gameConfig->Perks();
    const int n = static_cast<int>(sets.size());
    if (n == 0) return;
    // Nothing to choose between when the sets do not outnumber the cards: they are taken in order
    // and repeated from the start, so 2 sets and 3 cards give sets 0, 1 and 0.
    if (n <= needed) {
        for (int i = 0; i < needed; ++i) {
            if (Core::Perk::PerkSet* set = sets[static_cast<std::size_t>(i % n)]) result.push_back(set);
        }
        return;
    }
    // Each offer starts at a random set and walks on, round the end, to the first one that is
    // valid and not yet drawn. With 5 sets and a start at 3 the order is 3, 4, 0, 1, 2. A set that
    // follows an excluded one is drawn more often: if 3 is out, 4 is taken for starts 3 and 4.
    for (int offer = 0; offer < needed; ++offer) {
        const int start = platform::Random::Range(0, n);
        bool found = false;
        for (int step = 0; step < n && !found; ++step) {
            Core::Perk::PerkSet* set = sets[static_cast<std::size_t>((start + step) % n)];
            if (!set || std::find(result.begin(), result.end(), set) != result.end()) continue;
            if (!IsPerkSetValid(*set)) continue;
            result.push_back(set);
            found = true;
        }
        // The walk has tried each set once, so a further offer would find nothing either. Those
        // already drawn are kept.
        if (!found) {
            platform::Log::Error("Failed to find perk", this);
            break;
        }
    }
}

// A set can be offered if it has perks and is not at its highest level. The two weapon kinds below
// must also have a place on the hero; other kinds need no more.
bool GameManager::IsPerkSetValid(const Core::Perk::PerkSet& perkSet) const {
    if (perkSet.IsEmpty()) return false;
    if (IsPerkMaxLevel(perkSet)) return false;
    const std::type_index kind = perkSet.PerksType();
    if (kind == typeid(Game::Weapon::ProjectileWeaponData) && !IsProjectilePerkAllowed(perkSet)) return false;
    if (kind == typeid(Game::Weapon::MeleeWeaponData) && !IsMeleePerkAllowed(perkSet)) return false;
    return true;
}

bool GameManager::IsPerkMaxLevel(const Core::Perk::PerkSet& perkSet) const {
    const Core::Perk::PerksHolder* holder = _player ? _player->perksHolder.get() : nullptr;
    // Without a holder nothing is held, so nothing counts as complete.
    return holder && holder->IsPerkOnMaxLevel(perkSet.Name());
}

bool GameManager::IsProjectilePerkAllowed(const Core::Perk::PerkSet& perkSet) const {
    const Core::Perk::PerksHolder* holder = _player ? _player->perksHolder.get() : nullptr;
    // A weapon already held can be improved without a new place; a new one needs a free anchor.
    return (holder && holder->Contains(perkSet.Name())) || (_player && _player->HasFreeWeaponAnchors());
}

bool GameManager::IsMeleePerkAllowed(const Core::Perk::PerkSet& perkSet) const {
    const Core::Perk::PerksHolder* holder = _player ? _player->perksHolder.get() : nullptr;
    if (holder && holder->Contains(perkSet.Name())) return true;
    const int held = holder ? holder->PerksCountByDataType<Game::Weapon::MeleeWeaponData>() : 0;
    // The limit holds back new melee weapons only. With 2 allowed and 1 held a new one may come;
    // with 2 held only those two are offered. Without a config the limit is 1.
    return held < (_gameConfig ? _gameConfig->MaxMeleeWeaponAllowed() : 1);
}

void GameManager::OnUpgradeSelected(Core::Perk::IPerkData& perkData) {
    // Applied while time still stands, so the hero has the upgrade from the first step of resumed
    // play.
    TestHandleUpgrade(perkData);
    ResumeGame();
}

void GameManager::TestHandleUpgrade(Core::Perk::IPerkData& perkData) {
    Player* player = _player.get();
    if (!player) return;
    Core::Perk::IPerkFactory* factory = nullptr;
    // The first matching cast wins, and dynamic_cast also accepts derived types, so the order of
    // these tests decides the factory for data that fits more than one.
    if (dynamic_cast<Game::Weapon::ArtilleryWeaponData*>(&perkData))
        factory = player->artilleryFactory.get();
    else if (dynamic_cast<Game::Weapon::ProjectileWeaponData*>(&perkData))
        factory = player->projectileFactory.get();
    else if (dynamic_cast<Game::Weapon::MeleeWeaponData*>(&perkData))
        factory = player->meleeFactory.get();
    else if (dynamic_cast<Core::Perk::PlayerPerkData*>(&perkData))
        factory = player->playerPerkFactory.get();
    // Reached for an unknown kind of data and also when the hero lacks the matching factory. The
    // upgrade is dropped, but OnUpgradeSelected still resumes play.
    if (!factory) {
        platform::Log::Error("there is no factory for " + perkData.ToString() + " upgrade!", this);
        return;
    }
    player->HandleUpgrade(factory->CreatePerkUpgrade(perkData));
}

// Makes two new parents at each level start: one on the road, to which OnEnemyKilled moves the
// dead when the config says so, and one that the spawner puts its enemies under.
void GameManager::SetupEnemyParents() {
    platform::Transform* roadParent = _infinityRoad ? _infinityRoad->RoadParent() : nullptr;
    platform::GameObject& enemies = platform::Engine::Current().scene().CreateObject("Enemies");
    enemies.transform().SetParent(roadParent, true);
    _parentForEnemyInRoad = &enemies.transform();
    // The level's enemies, living and dead, as many as its waves can have out at once (the pools' own
    // estimate), can all be under either parent: the dead lying on the road, the living walking in.
    enemies.transform().ReserveChildren(_peakEnemies);
    platform::Transform* groups = CreateParentForEnemyGroups();
    groups->ReserveChildren(_peakEnemies);
    if (_enemySpawner) _enemySpawner->SetSpawnParent(groups);
}

platform::Transform* GameManager::CreateParentForEnemyGroups() {
    // Attached, the groups are carried along by the road; otherwise they hang under the runtime
    // parent, which ResetScene clears before the next level.
    const bool onRoad = _gameConfig && _gameConfig->AttachEnemiesToRoad() && _infinityRoad;
    platform::Transform* parent =
        onRoad ? _infinityRoad->RoadParent() : &Game::RuntimeParent::Instance().transform();
    platform::GameObject& groups = platform::Engine::Current().scene().CreateObject("EnemyGroups");
    groups.transform().SetParent(parent, true);
    // Set after the parent, so that the spawn distance is the final position and a change of
    // parent cannot shift it.
    groups.transform().SetPosition({0.0f, 0.0f, _gameConfig ? _gameConfig->EnemySpawnDistance() : 50.0f});
    return &groups.transform();
}

// Every point of a new tile that applies to the current wave starts one road-side spawn per enemy it
// gives, each a routine of this manager that waits for the point to come into its window.
void GameManager::OnRoadTileSpawned(RoadTile* tile) {
    // A tile without points, or a scene without a spawner or a road, starts no routines.
    if (!tile || tile->spawnPoints.empty() || !_enemySpawner || !_infinityRoad) return;
    const int wave = _lastWaveId + 1;
    for (const RoadTile::SpawnPoint& p : tile->spawnPoints) {
        // Both ends of the range belong to it: _lastWaveId 2 gives wave 3, which a point with the
        // range 3 to 5 accepts.
        if (wave < p.waveMin || wave > p.waveMax) continue;
        if (platform::Random::value() > p.spawnChance) continue;
        // Moving towards the hero, a point spawns once the road has brought it within its own distance;
        // with the road still or moving away, points come from behind and spawn once past it.
        const bool towardsHero = _infinityRoad->Speed() > 0.0f;
        // For a point with distance 40 and a configured spawn distance of 50, the window is 0 to
        // 40 while the road moves towards the hero, and 40 to 50 otherwise.
        const float minDistance = towardsHero ? 0.0f : p.spawnDistance;
        const float maxDistance =
            towardsHero ? p.spawnDistance : (_gameConfig ? _gameConfig->EnemySpawnDistance() : 50.0f);
        if (p.enemyCount <= 0) continue;
        // Delays add up from almost nothing, so the enemies of a point come one after another:
        // three of them with a delay of 0.5 start at about 0, 0.5 and 1 second.
        float delay = platform::math::kEpsilon;
        for (int k = 0; k < p.enemyCount; ++k) {
            // The tile's life count is read now and passed along, so the routine gets the value
            // from when the spawn was asked for, however long it waits.
            StartRoutine(_enemySpawner->TrySpawnEnemyOnRoadSideRoutine(minDistance, maxDistance, p.tierMin,
                                                                       p.tierMax, p.point, delay, tile,
                                                                       tile->life()));
            delay += p.enemySpawnDelay;
        }
    }
}

void GameManager::OnEnemySpawned(Enemy* enemy) {
    // Both aiming and steering in Enemy work from this target, so it has to be given as soon as
    // the enemy is out.
    if (enemy && _player) enemy->SetAimTarget(&_player->transform());
}

void GameManager::OnBossSpawned(Game::EnemyBoss* boss) {
    if (!boss) return;
    boss->SetRoadParent(_infinityRoad ? _infinityRoad->RoadParent() : nullptr);
    // The handler keeps its own reference to the panels and asks it at each change, so it does not
    // depend on this manager and does nothing once they are gone.
    const platform::ObjRef<Game::UiRoot> ui = _uiRoot;
    boss->HpChanged += [ui](float ratio) {
        if (Game::UiRoot* root = ui.get()) root->SetBossHp(ratio);
    };
    if (Game::UiRoot* ui = _uiRoot.get()) {
        // Filled before it is shown, so that the bar does not appear with the last boss's value.
        ui->SetBossHp(1.0f);
        ui->ShowBossHp();
    }
}

void GameManager::OnEnemyKilled(Enemy* enemy) {
    Game::GameStats::GameStatsManager::Instance().AddKill();
    // The body then travels with the road. Enemy puts back its old parent before it raises Killed,
    // so this later move is the one that lasts.
    if (enemy && _gameConfig && _gameConfig->AttachDeadEnemiesToRoad())
        enemy->transform().SetParent(_parentForEnemyInRoad.get(), true);
}

void GameManager::OnEnemyHeadshot(const platform::Vector3& headPosition) {
    ShowHeadshotPopup(headPosition);
    Game::GameStats::GameStatsManager::Instance().AddHeadshot();
}

void GameManager::OnEnemyXpDropped(XPCollectable* /*collectable*/) {}

void GameManager::ShowHeadshotPopup(const platform::Vector3& headPosition) {
    platform::GameObject* popupTemplate = _gameConfig ? _gameConfig->HeadshotPopupTemplate() : nullptr;
    if (!popupTemplate) return;
    platform::Transform* roadParent = _infinityRoad ? _infinityRoad->RoadParent() : nullptr;
    // A pooled copy, put back where its template places it and sent back by its removal timer; a fresh
    // one where there are no pools.
    Game::RunnerPoolManager* pools = _poolManager.get();
    platform::GameObject* popup = pools ? pools->GetNewEffectAsCopy(*popupTemplate) : nullptr;
    if (popup) {
        popup->transform().SetParent(roadParent, false);
        popup->transform().SetLocalPlacement(popupTemplate->transform());
    } else {
        popup = &platform::Instantiate(*popupTemplate, roadParent);
    }
    // Set last, because both ways above place the popup by its template first. A head at height
    // 1.7 puts it at 2.5.
    popup->transform().SetPosition(headPosition + platform::Vector3(0.0f, 0.8f, 0.0f));
}

// The configuration check: for every wave of every level, the tiers its spawn groups ask for against the
// tiers of its enemies; then every enemy template once.
void GameManager::CheckGameConfig() const {
    if (!_gameConfig) {
        platform::Log::Error("GameManager has no game config to check", this);
        return;
    }
    // Gathered across all levels, so an enemy used in many waves is checked and reported once.
    std::vector<const Enemy*> allEnemies;  // each template once, in the order first met
    std::vector<int> tiers;
    const std::vector<Configs::LevelConfig*>& levels = _gameConfig->Levels();
    for (std::size_t l = 0; l < levels.size(); ++l) {
        const Configs::LevelConfig* level = levels[l];
        if (!level) {
            platform::Log::Error("GameConfig " + _gameConfig->name() + ": level " + std::to_string(l) + " is not set",
                                 this);
            continue;
        }
        const std::vector<Configs::WaveSequence>& waves = level->Waves();
        for (std::size_t w = 0; w < waves.size(); ++w) {
            const Configs::WaveConfig* wave = waves[w].wave;
            if (!wave) {
                platform::Log::Error("Level " + level->name() + ": wave sequence " + std::to_string(w) + " has no wave",
                                     this);
                continue;
            }
            // Tiers are judged wave by wave: an enemy of another wave cannot serve this wave's
            // spawn points.
            tiers.clear();
            for (const Configs::EnemySpawnData& data : wave->Enemies()) {
                const Enemy* enemy = data.enemy ? data.enemy->GetComponent<Enemy>() : nullptr;
                if (!enemy) {
                    platform::Log::Error("Wave " + wave->name() + ": an enemy entry holds no Enemy template", this);
                    continue;
                }
                if (std::find(allEnemies.begin(), allEnemies.end(), enemy) == allEnemies.end())
                    allEnemies.push_back(enemy);
                tiers.push_back(enemy->Tier);
            }
            for (const platform::ObjRef<SpawnGroup>& groupRef : wave->SpawnGroups()) {
                SpawnGroup* group = groupRef.get();
                if (!group) continue;
                for (const platform::ObjRef<SpawnPoint>& point : group->SpawnPoints()) {
                    // With enemies of tiers 1 and 2 in the wave, a point asking for tier 3 is
                    // reported; an unset point is skipped.
                    if (!point || std::find(tiers.begin(), tiers.end(), point->enemyTier) != tiers.end()) continue;
                    platform::Log::Error("Could not find enemy with tier " + std::to_string(point->enemyTier) +
                                             " in wave " + wave->name() + " !!! Tier requested from spawn group " +
                                             group->gameObject().name(),
                                         group);
                }
            }
        }
    }
    std::string problems;
    for (const Enemy* enemy : allEnemies) {
        // IsValid logs its own error for each bad template; the names are collected as well, for
        // one message at the end.
        if (!enemy->IsValid()) problems += enemy->gameObject().name() + "\n";
    }
    if (!problems.empty()) {
        platform::Log::Error("Enemy with problems: " + problems, this);
    } else {
        platform::Log::Info("All enemies is valid", this);
    }
}
