#pragma once
// A small world for enemies: templates of a three-muscle enemy (with a head receiver, a walk and an
// attack trigger), a boss and an experience orb, a pool manager, a spawner and a hero to aim at and to
// touch; frames of 0.25 s (exact in binary).

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Game/EnemyBoss.h"
#include "Game/EnemySpawner.h"
#include "Game/RunnerPoolManager.h"
#include "gameplay/DamageReceiver.h"
#include "gameplay/Enemy.h"
#include "gameplay/GameTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Documents.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace enemy_test {

// Enemy / Body / Ragdoll / Pelvis / Spine / Head, with the ragdoll's muscles on the "Enemy" layer.
inline std::string EnemyTemplate(const std::string& name, const std::string& type, const std::string& fields,
                                 const std::string& movement = R"({"type": "ForwardMovement"})") {
    return R"({"type": "Template", "root": {"name": ")" + name + R"(", "layer": "Enemy", "components": [
      {"type": ")" + type + R"(", "headshotReceiver": "#Body/Ragdoll/Pelvis/Spine/Head", "ragdoll": "#Body/Ragdoll",
       "collectableTemplate": "templates/Orb", "damageMask": ["Player"])" +
           (fields.empty() ? "" : ", " + fields) + R"(},
      )" + movement + R"(],
     "children": [{"name": "Body", "children": [{"name": "Ragdoll", "components": [{"type": "RagdollController"}],
       "children": [{"name": "Pelvis", "layer": "Enemy", "position": [0, 1, 0], "components": [
           {"type": "BoxCollider", "size": [0.3, 0.2, 0.2]}, {"type": "Rigidbody"}, {"type": "MuscleCollision"}],
         "children": [{"name": "Spine", "layer": "Enemy", "position": [0, 0.1, 0], "components": [
             {"type": "BoxCollider", "center": [0, 0.25, 0], "size": [0.4, 0.5, 0.2]}, {"type": "Rigidbody"},
             {"type": "MuscleCollision"}],
           "children": [{"name": "Head", "layer": "Enemy", "position": [0, 0.5, 0], "components": [
               {"type": "SphereCollider", "center": [0, 0.15, 0], "radius": 0.15}, {"type": "Rigidbody"},
               {"type": "MuscleCollision"}, {"type": "DamageReceiver", "damageMultiplier": 2}]}]}]}]}]}]}})";
}

inline const char* kOrb = R"({"type": "Template", "root": {"name": "Orb", "components": [{"type": "XPCollectable"}]}})";
inline const char* kLayers = R"({"type": "Layers", "layers": {"Player": 8, "Enemy": 9}})";

class EnemyWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    void SetUp() override {
        platform::Log::SetConsoleEnabled(false);
        Game::RegisterGameTypes();
        platform::Random::ClearScript();
    }
    void TearDown() override {
        engine.scene().DestroyAll();  // while the tests' listeners are still there
        platform::Random::ClearScript();
        platform::Time::SetTimeScale(1.0f);
        platform::Time::SetFixedDeltaTime(0.02f);
        platform::Log::SetConsoleEnabled(true);
    }

    // Loads the templates ("templates/<name>") and builds the pools, the spawner and the hero.
    void Load(std::vector<std::pair<std::string, std::string>> files) {
        files.emplace_back("Layers", kLayers);
        files.emplace_back("templates/Orb", kOrb);
        auto& database = platform::AssetDatabase::Current();
        ASSERT_TRUE(database.LoadTexts(files)) << ::testing::PrintToString(database.errors());
        auto& scene = engine.scene();
        pools = &scene.CreateObject("Pools").AddComponent<Game::RunnerPoolManager>();
        spawner = &scene.CreateObject("Spawner").AddComponent<Game::EnemySpawner>();
        holder = &scene.CreateObject("EnemyGroups").transform();
        holder->SetPosition({0, 0, 20});
        spawner->SetSpawnParent(holder);
        spawner->SetRoadWidth(6.0f);
        hero = &scene.CreateObject("Hero");
        hero->SetLayer(platform::Layers::NameToLayer("Player"));
        hero->AddComponent<platform::SphereCollider>().SetIsTrigger(true);
        heroReceiver = &hero->AddComponent<DamageReceiver>();
    }
    platform::GameObject& Template(const std::string& name) {
        return *platform::AssetDatabase::Current().Find<platform::Template>("templates/" + name)->root();
    }
    // A live copy of a template at a world position, as the pools would hand it out (no pool).
    Enemy& Spawn(const std::string& name, const platform::Vector3& at = {0, 0, 20}) {
        Enemy& enemy = *platform::Instantiate(Template(name)).GetComponent<Enemy>();
        enemy.transform().SetPosition(at);
        enemy.SetAimTarget(&hero->transform());
        return enemy;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Frame(kFrame);
    }
    static DamageReceiver& Head(Enemy& enemy) { return *enemy.headshotReceiver(); }
    static DamageReceiver& Receiver(Enemy& enemy, const char* path) {
        return *enemy.transform().Find(std::string("Body/Ragdoll/") + path)->gameObject().GetComponent<DamageReceiver>();
    }

    platform::Engine engine;
    platform::CaptureLogSink log;
    Game::RunnerPoolManager* pools = nullptr;
    Game::EnemySpawner* spawner = nullptr;
    platform::Transform* holder = nullptr;
    platform::GameObject* hero = nullptr;
    DamageReceiver* heroReceiver = nullptr;
};

}  // namespace enemy_test
