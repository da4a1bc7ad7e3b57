// The firing path at the standard workload: 600 charges alive, flying through 300 targets of 10
// receivers each. Twenty weapons fire pooled bullets that pierce everything they touch, so every charge
// lives its whole lifetime and the contacts keep coming; each frame runs the weapons' firing steps, the
// bullets' flight and lifetimes, the physics step with its trigger contacts, damage, knockback and the
// pools' hand-outs and releases. Heap allocations are counted by the shared AllocationCounter (a replacement
// global operator new) and reported per frame after a warm-up of 3 s (pools and effects warm).
//
// FiringFrame: whole engine frames of 1/60 s.
// FiringFrameWithShotEffects: the same with a pooled muzzle effect (a particle burst) for every shot.
// FiringFrameWithShells: the twenty weapons fire explosive shells instead, five a second each, that
// explode at their first contact (sphere queries for damage and push, a pooled explosion effect).

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "AllocationCounter.h"
#include "Core/KnockbackReceiver.h"
#include "Game/RunnerPoolManager.h"
#include "Game/RuntimeParent.h"
#include "Game/Weapon/ProjectileWeaponData.h"
#include "Game/Weapon/WeaponController.h"
#include "Game/Weapon/WeaponFactory.h"
#include "gameplay/DamageReceiver.h"
#include "gameplay/GameTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Documents.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Engine.h"

namespace {

using platform::Vector3;

constexpr int kWeapons = 20;
constexpr int kTargets = 300;
constexpr int kReceiversPerTarget = 10;
constexpr float kFrame = 1.0f / 60.0f;
// 20 weapons × 30 shots a second × a lifetime of 1 s: 600 charges alive.
constexpr float kShotDelay = 0.033f;  // just under two frames

// Fires every weapon once per frame, as the weapons' perk holders do.
class Trigger : public platform::Behaviour {
public:
    std::vector<Game::Weapon::WeaponController*> weapons;
    void Update() override {
        for (auto* weapon : weapons)
            weapon->ProcessFiring();
    }
};

enum class Load { Bullets, BulletsWithShotEffects, Shells };

struct Range {
    platform::Engine engine{platform::EngineOptions{7}};
    Game::Weapon::ProjectileWeaponFactory factory;
    int damages = 0;
    const char* chargeTemplate;

    explicit Range(Load load)
        : chargeTemplate(load == Load::Shells ? "templates/Shell" : "templates/Bullet") {
        const bool shotEffects = load == Load::BulletsWithShotEffects;
        Game::RegisterGameTypes();
        platform::Log::SetConsoleEnabled(false);
        platform::Random::InitState(7);
        const bool loaded = platform::AssetDatabase::Current().LoadTexts({
            {"templates/Bullet",
             R"({"type": "Template", "root": {"name": "Bullet", "layer": 10, "components": [
                {"type": "SphereCollider", "isTrigger": true, "radius": 0.2}, {"type": "ForwardMovement"},
                {"type": "BulletController"}]}})"},
            {"weapons/Gun", R"({"type": "ProjectileWeaponData", "charges": 1000000, "reloadTime": 0,
                "shotDelay": )" +
                                std::to_string(kShotDelay) + R"(, "chargeData": {"collisionLayerMask": [9],
                "damage": 1, "knockbackPower": 1, "speed": 24, "lifetime": 1, "penetration": 1000000,
                "spread": 20, "template": "templates/Bullet")" +
                                std::string(shotEffects ? R"(, "shotEffect": "templates/Flash")" : "") +
                                "}}"},
            {"templates/Shell",
             R"({"type": "Template", "root": {"name": "Shell", "layer": 10, "components": [
                {"type": "SphereCollider", "isTrigger": true, "radius": 0.2}, {"type": "ForwardMovement"},
                {"type": "ExplosiveBulletController"}]}})"},
            {"weapons/Mortar", R"({"type": "ProjectileWeaponData", "charges": 1000000, "reloadTime": 0,
                "shotDelay": 0.2, "chargeData": {"collisionLayerMask": [9], "damage": 1, "knockbackPower": 1,
                "speed": 24, "lifetime": 2, "damageRadius": 1.5, "explosionDuration": 0.5, "spread": 20,
                "template": "templates/Shell", "hitEffectObstacle": "templates/Flash"}})"},
            {"templates/Flash", R"({"type": "Template", "root": {"name": "Flash", "components": [
                {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 8}], "startLifetime": [0.1, 0.2],
                 "maxParticles": 8, "simulationSpace": "World"}, {"type": "DestroyAfterSeconds", "delay": 0.3}]}})"},
        });
        if (!loaded) std::abort();
        platform::Scene& scene = engine.scene();
        scene.CreateObject("Pools").AddComponent<Game::RunnerPoolManager>();
        scene.CreateObject("Runtime").AddComponent<Game::RuntimeParent>();

        // Targets in a field ahead of the guns, 15 across and 20 deep, each a column of 10 body parts.
        for (int t = 0; t < kTargets; ++t) {
            platform::GameObject& target = scene.CreateObject("Target");
            target.SetLayer(9);
            target.transform().SetPosition(
                {static_cast<float>(t % 15) * 1.6f - 11.2f, 0.0f, 4.0f + static_cast<float>(t / 15) * 1.0f});
            for (int r = 0; r < kReceiversPerTarget; ++r) {
                platform::GameObject& part = scene.CreateObject("Part", &target.transform());
                part.SetLayer(9);
                part.transform().SetLocalPosition({0.0f, 0.2f + 0.2f * static_cast<float>(r), 0.0f});
                part.transform().SetLocalScale({0.6f, 0.2f, 0.6f});
                part.AddComponent<platform::BoxCollider>();
                auto& receiver = part.AddComponent<DamageReceiver>();
                receiver.groupParent = &target;
                receiver.Damaged += [this](float) { ++damages; };
                part.AddComponent<Core::KnockbackReceiver>();
            }
        }
        auto& trigger = scene.CreateObject("Trigger").AddComponent<Trigger>();
        auto* gun = platform::AssetDatabase::Current().Find<Game::Weapon::ProjectileWeaponData>(
            load == Load::Shells ? "weapons/Mortar" : "weapons/Gun");
        for (int w = 0; w < kWeapons; ++w) {
            auto* weapon = factory.CreateWeaponController(*gun);
            weapon->transform().SetPosition({static_cast<float>(w) * 0.6f - 6.0f, 1.0f, 0.0f});
            weapon->SetDamageMod(1.0f);
            trigger.weapons.push_back(weapon);
        }
    }
    ~Range() { platform::Log::SetConsoleEnabled(true); }

    std::size_t ChargesAlive() const {
        auto* pools = Game::RunnerPoolManager::Instance();
        auto* charge = platform::AssetDatabase::Current().Find<platform::Template>(chargeTemplate);
        const auto* pool = pools->FindChargePool(*charge->root());
        return pool ? pool->busyCount() : 0;
    }
};

void Fire(benchmark::State& state, Load load) {
    Range range(load);
    for (int i = 0; i < 180; ++i)  // warm-up: 3 s, pools grown to the steady count
        range.engine.Frame(kFrame);
    const std::uint64_t before = AllocationCounter::count();
    const int damagesBefore = range.damages;
    std::size_t frames = 0;
    for (auto _ : state) {
        range.engine.Frame(kFrame);
        ++frames;
    }
    const std::uint64_t allocations = AllocationCounter::count() - before;  // before the counters' own
    state.counters["charges"] = static_cast<double>(range.ChargesAlive());
    state.counters["receivers"] = kTargets * kReceiversPerTarget;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["hits/frame"] =
        static_cast<double>(range.damages - damagesBefore) / static_cast<double>(frames);
}
void FiringFrame(benchmark::State& state) {
    Fire(state, Load::Bullets);
}
void FiringFrameWithShotEffects(benchmark::State& state) {
    Fire(state, Load::BulletsWithShotEffects);
}
void FiringFrameWithShells(benchmark::State& state) {
    Fire(state, Load::Shells);
}
BENCHMARK(FiringFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(FiringFrameWithShotEffects)->Unit(benchmark::kMicrosecond);
BENCHMARK(FiringFrameWithShells)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
