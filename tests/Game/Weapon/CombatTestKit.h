#pragma once
// A small combat scene: the pool manager and the runtime parent, content texts for charges and
// weapons, target bodies with damage and knockback receivers, and frame helpers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Core/KnockbackReceiver.h"
#include "Game/RunnerPoolManager.h"
#include "Game/RuntimeParent.h"
#include "gameplay/DamageReceiver.h"
#include "gameplay/GameTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ContentTestKit.h"
#include "platform/assets/Documents.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Engine.h"

namespace combat_test {

using Files = std::vector<std::pair<std::string, std::string>>;
using platform::Vector3;

constexpr int kTargetLayer = 9;

// A bullet template: a small trigger sphere with a movement; `extra` adds components.
inline std::pair<std::string, std::string> BulletTemplate(const std::string& path,
                                                          const std::string& controller,
                                                          const std::string& extra = {}) {
    return {path, R"({"type": "Template", "root": {"name": "Bullet", "layer": 10, "components": [
        {"type": "SphereCollider", "isTrigger": true, "radius": 0.2}, {"type": "ForwardMovement"},
        {"type": ")" + controller +
                      "\"}" + (extra.empty() ? "" : ", " + extra) + "]}}"};
}

// An effect template without a timer of its own.
inline std::pair<std::string, std::string> EffectTemplate(const std::string& path) {
    return {path, R"({"type": "Template", "root": {"name": "Effect"}})"};
}

// One target body: a box collider on the target layer with a damage and a knockback receiver that
// count what reaches them.
struct Target {
    platform::GameObject* object = nullptr;
    DamageReceiver* receiver = nullptr;
    platform::BoxCollider* collider = nullptr;
    std::vector<float> damages;
    std::vector<Vector3> pushes;
    int effects = 0;
};

class CombatTest : public ::testing::Test {
protected:
    CombatTest() {
        Game::RegisterGameTypes();
        platform::Log::SetConsoleEnabled(false);
        pools = &engine.scene().CreateObject("Pools").AddComponent<Game::RunnerPoolManager>();
        runtime = &engine.scene().CreateObject("Runtime").AddComponent<Game::RuntimeParent>();
    }
    ~CombatTest() override {
        platform::Random::ClearScript();
        platform::Time::SetTimeScale(1.0f);
        platform::Log::SetConsoleEnabled(true);
    }

    void Load(const Files& files) {
        ASSERT_TRUE(db().LoadTexts(files)) << assets_test::LoadErrors();
    }
    platform::AssetDatabase& db() { return platform::AssetDatabase::Current(); }
    template <class T>
    T& Data(const std::string& path) {
        T* found = db().Find<T>(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    platform::GameObject& Template(const std::string& path) {
        platform::GameObject* found = db().Find<platform::Template>(path)->root();
        return *found;
    }

    // A target body at `position`; `group` makes it one part of a body with several colliders.
    Target& AddTarget(const Vector3& position, platform::GameObject* group = nullptr) {
        auto& t = *targets.emplace_back(std::make_unique<Target>());
        t.object = &engine.scene().CreateObject("Target " + std::to_string(targets.size()));
        t.object->SetLayer(kTargetLayer);
        t.object->transform().SetPosition(position);
        t.collider = &t.object->AddComponent<platform::BoxCollider>();
        t.receiver = &t.object->AddComponent<DamageReceiver>();
        if (group) t.receiver->groupParent = group;
        t.receiver->Damaged += [&t](float damage) { t.damages.push_back(damage); };
        t.receiver->HitEffectRequested += [&t](platform::GameObject*, Vector3) { ++t.effects; };
        auto& knockback = t.object->AddComponent<Core::KnockbackReceiver>();
        knockback.KnockbackReceived += [&t](const Core::KnockBack& k) { t.pushes.push_back(k.force); };
        return t;
    }

    // Frames of `frameTime` until `seconds` of game time have passed.
    void Run(float seconds, float frameTime = 0.125f) {
        const int frames = static_cast<int>(seconds / frameTime + 0.5f);
        for (int i = 0; i < frames; ++i)
            engine.Frame(frameTime);
    }

    platform::Engine engine;
    platform::CaptureLogSink log;
    Game::RunnerPoolManager* pools = nullptr;
    Game::RuntimeParent* runtime = nullptr;
    std::vector<std::unique_ptr<Target>> targets;
};

}  // namespace combat_test
