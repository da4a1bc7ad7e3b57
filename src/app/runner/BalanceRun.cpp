#include "app/runner/BalanceRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Core/Perk/WeaponPerk.h"
#include "Game/EnemySpawner.h"
#include "Game/SaveLoad/GameProgressManager.h"
#include "Game/Weapon/WeaponController.h"
#include "app/AppSession.h"
#include "app/runner/LevelLoopBot.h"
#include "app/runner/RestartTap.h"
#include "app/runner/SteeringBot.h"
#include "gameplay/DamageReceiver.h"
#include "gameplay/Enemy.h"
#include "gameplay/GameManager.h"
#include "gameplay/Player.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace runner {
namespace {

constexpr const char* kContactKills = "(contact)";
constexpr const char* kUnclaimedDamage = "(other)";

// A CSV field: quoted when it holds a comma, a quote or a line break.
std::string Field(const std::string& text) {
    if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

struct WeaponTally {
    long long hits = 0;
    double damage = 0.0;
    long long kills = 0;
};

struct LevelTry {
    int level = 0;
    std::string name;
    std::string outcome;
    double seconds = 0.0;
    long long kills = 0;
    double damageTaken = 0.0;
    int heroLevel = 0;
};

// Follows the scene the bots play (again after every reload): the hero's health, the level flow, and
// which weapon dealt each hit. A hit is seen twice in one call chain: first by the enemy's damage
// receiver (the amount, and whether it killed), then by the weapon whose charge hit (which weapon); the
// watch pairs the two.
class RunWatch {
public:
    void Attach(platform::Scene& scene) {
        if (!_manager) {
            _manager = scene.FindObjectOfType<GameManager>();
            _died = false;  // a new scene: the death, if any, is behind us
            if (GameManager* manager = _manager.get()) {
                manager->LevelStarted +=
                    [this](const Configs::LevelConfig& config) { OnLevelStarted(config); };
                manager->LevelFinished += [this](const Configs::LevelConfig&) { EndTry("cleared"); };
            }
        }
        if (!_player) {
            _player = scene.FindObjectOfType<Player>();
            if (Player* player = _player.get()) {
                // Hits are counted as they land (before a death ends the level's try), regeneration after
                // every frame.
                player->HpValueChanged += [this](float hp) { OnHpChanged(hp); };
                player->PlayerDied += [this] { OnPlayerDied(); };
                _lastHp = player->Hp();
            }
        }
        if (!_spawner) {
            _spawner = scene.FindObjectOfType<Game::EnemySpawner>();
            if (Game::EnemySpawner* spawner = _spawner.get())
                spawner->EnemySpawned += [this](Enemy* enemy) { WatchEnemy(enemy); };
        }
    }

    // After every frame: new weapons of the hero, health lost, and a hit no weapon claimed.
    void AfterFrame(double runTime) {
        _runTime = runTime;
        ClaimPending(kUnclaimedDamage);
        Player* player = _player.get();
        if (!player) return;
        OnHpChanged(player->Hp());
        if (Core::Perk::PerksHolder* perks = player->perksHolder.get()) {
            for (const auto& perk : *perks->GetPerks()) {
                const auto* weaponPerk = dynamic_cast<const Core::Perk::WeaponPerk*>(perk.get());
                if (weaponPerk && weaponPerk->Weapon())
                    WatchWeapon(*weaponPerk->Weapon(), weaponPerk->Name());
            }
        }
    }

    // The run stops: a level still being played is unfinished.
    void Finish() {
        if (_try) EndTry("unfinished");
    }

    int cleared() const { return _cleared; }
    int deaths() const { return _deaths; }
    long long kills() const { return _kills; }
    double damageDealt() const { return _damageDealt; }
    double damageTaken() const { return _damageTaken; }
    const std::vector<LevelTry>& tries() const { return _tries; }
    const std::map<std::string, WeaponTally>& weapons() const { return _weapons; }

    int CurrentLevel() const {
        const GameManager* manager = _manager.get();
        const auto* progress = manager ? manager->progressManager() : nullptr;
        return progress ? progress->CumulativeLevel() : 0;
    }
    // The wave of the level being played, from 1; 0 before its first wave starts. (The progress's last
    // wave still names the previous level's, or a saved game's, until then.)
    int CurrentWave() const {
        const GameManager* manager = _manager.get();
        return manager ? manager->LevelWave() : 0;
    }
    // The level being played, or the last one played between levels.
    const std::string& CurrentLevelName() const { return _levelName; }
    const Player* player() const { return _player.get(); }
    int EnemiesAlive() const { return _spawner ? _spawner->EnemiesAlive() : 0; }

private:
    struct EnemyEntry {
        platform::ObjRef<Enemy> enemy;
        int creditedLife = -1;  // the life whose death is already counted
    };
    struct PendingHit {
        double damage = 0.0;
        bool kill = false;
    };

    void OnLevelStarted(const Configs::LevelConfig& config) {
        if (_try) EndTry("unfinished");
        _levelName = config.name();
        _try = LevelTry{CurrentLevel(), config.name(), "", _runTime, _kills, _damageTaken, 0};
    }

    void EndTry(const char* outcome) {
        if (!_try) return;
        LevelTry done = *_try;
        _try.reset();
        done.outcome = outcome;
        done.seconds = _runTime - done.seconds;
        done.kills = _kills - done.kills;
        done.damageTaken = _damageTaken - done.damageTaken;
        done.heroLevel = _player ? _player->Level() : 0;
        if (done.outcome == "cleared") ++_cleared;
        _tries.push_back(std::move(done));
    }

    void OnHpChanged(float hp) {
        if (hp < _lastHp) _damageTaken += _lastHp - hp;
        _lastHp = hp;
    }

    void OnPlayerDied() {
        if (_died) return;  // once per life of the scene
        ++_deaths;
        _died = true;
        EndTry("died");
    }

    // Subscribed once per enemy object (a pooled enemy comes back as the same object).
    void WatchEnemy(Enemy* enemy) {
        if (!enemy) return;
        EnemyEntry& entry = _enemies[enemy];
        if (entry.enemy == enemy) return;
        entry = EnemyEntry{enemy, enemy->IsAlive() ? -1 : enemy->Life()};
        platform::ObjRef<Enemy> ref(enemy);
        for (DamageReceiver* receiver : enemy->GetComponentsInChildren<DamageReceiver>(true))
            receiver->Damaged += [this, ref](float damage) { OnEnemyDamaged(ref.get(), damage); };
        // An enemy that dies without a killing hit ran into the hero.
        enemy->Killed += [this, ref] {
            if (Enemy* killed = ref.get(); killed && Credit(*killed)) {
                ++_weapons[kContactKills].kills;
                ++_kills;
            }
        };
    }

    // True once per life of the enemy: the first time its death is seen.
    bool Credit(const Enemy& enemy) {
        auto it = _enemies.find(&enemy);
        if (it == _enemies.end() || it->second.creditedLife == enemy.Life()) return false;
        it->second.creditedLife = enemy.Life();
        return true;
    }

    // The enemy's own handler ran first (it subscribed at creation): the enemy is dead now when this hit
    // killed it, and a hit on an enemy already dead is no damage.
    void OnEnemyDamaged(Enemy* enemy, float damage) {
        if (!enemy) return;
        ClaimPending(kUnclaimedDamage);
        const bool alive = enemy->IsAlive();
        auto it = _enemies.find(enemy);
        if (!alive && (it == _enemies.end() || it->second.creditedLife == enemy->Life())) return;
        const bool killed = !alive && Credit(*enemy);
        _pending = PendingHit{damage, killed};
    }

    void WatchWeapon(Game::Weapon::WeaponController& weapon, const std::string& name) {
        for (auto& [ref, watched] : _weaponControllers)
            if (ref == &weapon) return;
        _weaponControllers.erase(std::remove_if(_weaponControllers.begin(), _weaponControllers.end(),
                                                [](const auto& entry) { return !entry.first; }),
                                 _weaponControllers.end());
        _weaponControllers.emplace_back(&weapon, name);
        _weapons[name];  // listed even before its first hit
        weapon.ChargeDamaged += [this, name] { ClaimPending(name); };
    }

    void ClaimPending(const std::string& weapon) {
        if (!_pending) return;
        WeaponTally& tally = _weapons[weapon];
        ++tally.hits;
        tally.damage += _pending->damage;
        _damageDealt += _pending->damage;
        if (_pending->kill) {
            ++tally.kills;
            ++_kills;
        }
        _pending.reset();
    }

    platform::ObjRef<GameManager> _manager;
    platform::ObjRef<Player> _player;
    platform::ObjRef<Game::EnemySpawner> _spawner;
    std::unordered_map<const Enemy*, EnemyEntry> _enemies;
    std::vector<std::pair<platform::ObjRef<Game::Weapon::WeaponController>, std::string>> _weaponControllers;
    std::map<std::string, WeaponTally> _weapons;
    std::optional<PendingHit> _pending;
    std::optional<LevelTry> _try;
    std::vector<LevelTry> _tries;
    std::string _levelName;
    double _runTime = 0.0;
    float _lastHp = 0.0f;
    double _damageTaken = 0.0;
    double _damageDealt = 0.0;
    long long _kills = 0;
    int _deaths = 0;
    int _cleared = 0;
    bool _died = false;
};

class SampleWriter {
public:
    explicit SampleWriter(const std::string& path) : _out(path, std::ios::binary | std::ios::trunc) {
        _out << kBalanceSampleColumns << "\n";
    }
    void Frame(double milliseconds) {
        _frameMs += milliseconds;
        _frameMsMax = std::max(_frameMsMax, milliseconds);
        ++_frames;
    }
    void Write(double time, const RunWatch& watch) {
        const Player* player = watch.player();
        _out << Number(time) << ',' << watch.CurrentLevel() << ',' << Field(watch.CurrentLevelName()) << ','
             << watch.CurrentWave() << ',' << (player ? player->Level() : 0) << ','
             << Number(player ? player->Hp() : 0.0) << ',' << Number(player ? player->MaxHp() : 0.0) << ','
             << watch.kills() << ',' << Number(watch.damageDealt()) << ',' << Number(watch.damageTaken())
             << ',' << watch.deaths() << ',' << watch.EnemiesAlive() << ','
             << Number(_frames ? _frameMs / static_cast<double>(_frames) : 0.0) << ',' << Number(_frameMsMax)
             << ',' << platform::Log::ErrorCount() << ',' << platform::Log::WarningCount() << "\n";
        _frameMs = _frameMsMax = 0.0;
        _frames = 0;
    }
    bool Close() {
        _out.close();
        return static_cast<bool>(_out);
    }

private:
    std::ofstream _out;
    double _frameMs = 0.0, _frameMsMax = 0.0;
    long long _frames = 0;
};

bool WriteLevels(const std::string& path, const RunWatch& watch) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << kBalanceLevelColumns << "\n";
    for (const LevelTry& t : watch.tries())
        out << t.level << ',' << Field(t.name) << ',' << t.outcome << ',' << Number(t.seconds) << ','
            << t.kills << ',' << Number(t.damageTaken) << ',' << t.heroLevel << "\n";
    out.close();
    return static_cast<bool>(out);
}

bool WriteWeapons(const std::string& path, const RunWatch& watch) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << kBalanceWeaponColumns << "\n";
    for (const auto& [name, tally] : watch.weapons())
        out << Field(name) << ',' << tally.hits << ',' << Number(tally.damage) << ',' << tally.kills << "\n";
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

std::string BalanceFileName(std::uint32_t seed, const char* part) {
    return "seed-" + std::to_string(seed) + part + ".csv";
}

int PlayBalanceRun(const BalanceRunSettings& settings) {
    RunWatch watch;  // outlives the engine: the scene's events hold it
    platform::Engine engine({settings.seed});
    platform::Log::ResetCounts();
    const app::StartResult start = app::StartGame(settings.contentDir, settings.scene);
    if (!start.ok) {
        for (const std::string& e : start.errors)
            std::fprintf(stderr, "error: %s\n", e.c_str());
        return 3;
    }
    const std::string base = settings.outDir + "/";
    SampleWriter samples(base + BalanceFileName(settings.seed, ""));
    LevelLoopBot levelBot(settings.seed);
    SteeringBot steering(settings.seed);
    platform::Input& input = platform::Input::Of(engine);
    RestartTap restart(engine);  // a hero that dies plays the level again
    watch.Attach(engine.scene());

    const auto frameTime = static_cast<float>(settings.frameTime);
    // Frames in a pause do not move game time (the bots end a pause in the next frame); a game that stood
    // paused for ever must still end.
    const double frameCap = 2.0 * settings.maxSeconds / settings.frameTime + 1000.0;
    double runTime = 0.0;
    double nextSample = 1.0;
    samples.Write(0.0, watch);
    double frame = 0;
    for (; frame < frameCap; ++frame) {
        steering.Step(input, frameTime);
        restart.Step(input);
        const auto begin = std::chrono::steady_clock::now();
        engine.Frame(frameTime);
        samples.Frame(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        runTime += platform::Time::deltaTime();
        watch.AfterFrame(runTime);
        if (watch.cleared() >= settings.levels) break;
        levelBot.Step();
        watch.Attach(engine.scene());  // after a reload, before the new scene's first frame
        if (runTime + 1e-9 >= nextSample) {
            samples.Write(runTime, watch);
            nextSample += 1.0;
        }
        if (runTime >= settings.maxSeconds) break;
    }
    const bool stuck = frame >= frameCap;
    if (stuck)
        std::fprintf(stderr,
                     "error: the game stood paused for %.0f frames at %.1f s of game time; the run stops\n",
                     frame, runTime);
    watch.Finish();
    if (runTime > nextSample - 1.0 + 1e-9) samples.Write(runTime, watch);  // unless a row was just written
    engine.SendApplicationQuit();
    bool written = samples.Close();
    written = WriteLevels(base + BalanceFileName(settings.seed, "-levels"), watch) && written;
    written = WriteWeapons(base + BalanceFileName(settings.seed, "-weapons"), watch) && written;
    if (!written)
        std::fprintf(stderr, "error: cannot write the run's files in \"%s\"\n", settings.outDir.c_str());
    return written && !stuck && platform::Log::ErrorCount() == 0 ? 0 : 1;
}

}  // namespace runner
