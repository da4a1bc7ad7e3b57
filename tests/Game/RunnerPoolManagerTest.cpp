#include <gtest/gtest.h>

#include <functional>

#include "Core/Utils/DestroyAfterSeconds.h"
#include "Game/RunnerPoolManager.h"
#include "Game/Weapon/ChargeController.h"
#include "Game/Weapon/CombatTestKit.h"
#include "Game/Weapon/ProjectileWeaponData.h"
#include "Game/Weapon/WeaponFactory.h"
#include "platform/assets/Fields.h"

using namespace combat_test;
using Game::RunnerPoolManager;

namespace {

// Stands in for an enemy: the two calls the pool makes, and its own removal path.
class PooledEnemy : public platform::Behaviour {
public:
    void OverrideDestroy(std::function<void()> action) { _destroy = std::move(action); }
    void Resurrect() { ++resurrections; }
    void DestroySelf() {
        ++destroyedEvents;  // an enemy raises Destroyed on this path
        if (_destroy) _destroy();
    }
    int resurrections = 0;
    int destroyedEvents = 0;

private:
    std::function<void()> _destroy;
};

class RunnerPoolManagerTest : public CombatTest {
protected:
    RunnerPoolManagerTest() { platform::RegisterComponent<PooledEnemy>("PooledEnemy"); }
    PooledEnemy& EnemyTemplate(const std::string& name) {
        return engine.prototypes().CreateObject(name).AddComponent<PooledEnemy>();
    }
};

TEST_F(RunnerPoolManagerTest, ASecondManagerLogsAndTheFirstStaysTheInstance) {
    engine.scene().CreateObject("More Pools").AddComponent<RunnerPoolManager>();
    EXPECT_EQ(RunnerPoolManager::Instance(), pools);
    EXPECT_EQ(log.Texts(platform::LogLevel::Error),
              std::vector<std::string>{"there is more than one instance of RunnerPoolManager"});
}

TEST_F(RunnerPoolManagerTest, AReleasedEnemyIsHandedOutAgainResurrected) {
    PooledEnemy& zombie = EnemyTemplate("Zombie");
    PooledEnemy* first = pools->GetNewEnemy(zombie);
    PooledEnemy* second = pools->GetNewEnemy(zombie);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second) << "the first is still busy";
    EXPECT_NE(first, &zombie);
    first->DestroySelf();
    EXPECT_EQ(first->destroyedEvents, 1);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(first->transform().parent(), &pools->transform());
    PooledEnemy* third = pools->GetNewEnemy(zombie);
    EXPECT_EQ(third, first);
    EXPECT_EQ(third->resurrections, 2);
    EXPECT_TRUE(third->gameObject().activeSelf());
}

TEST_F(RunnerPoolManagerTest, ReleaseAllTakesBackEveryKindWithoutTheEnemiesOwnRemoval) {
    Load({BulletTemplate("templates/Bullet", "BulletController"),
          EffectTemplate("templates/Spark"),
          {"weapons/Gun",
           R"({"type": "ProjectileWeaponData", "chargeData": {"template": "templates/Bullet"}})"}});
    PooledEnemy* enemy = pools->GetNewEnemy(EnemyTemplate("Zombie"));
    platform::GameObject* effect = pools->GetNewEffect(Template("templates/Spark"));
    Game::Weapon::ProjectileWeaponFactory factory;
    auto* charge = factory.CreateCharge(Data<Game::Weapon::ProjectileWeaponData>("weapons/Gun").ChargeData());
    ASSERT_TRUE(enemy && effect && charge);
    pools->ReleaseAll();
    EXPECT_EQ(enemy->destroyedEvents, 0);
    for (const platform::GameObject* object :
         std::vector<const platform::GameObject*>{&enemy->gameObject(), effect, &charge->gameObject()}) {
        EXPECT_FALSE(object->activeSelf()) << object->name();
        EXPECT_EQ(object->transform().parent(), &pools->transform()) << object->name();
    }
    EXPECT_EQ(pools->FindEffectPool(Template("templates/Spark"))->freeCount(), 1u);
    EXPECT_EQ(pools->FindChargePool(Template("templates/Bullet"))->freeCount(), 1u);
}

TEST_F(RunnerPoolManagerTest, AnEffectWithoutATimerGetsOneAndComesBackAfterItsDelayOfGameTime) {
    Load({EffectTemplate("templates/Spark")});
    platform::GameObject* effect = pools->GetNewEffect(Template("templates/Spark"));
    ASSERT_NE(effect, nullptr);
    auto* timer = effect->GetComponent<Core::Utils::DestroyAfterSeconds>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->delay, 3.0f);
    Run(2.0f);
    platform::Time::SetTimeScale(0.0f);
    Run(5.0f);
    EXPECT_TRUE(effect->activeSelf()) << "the timer stands still while paused";
    platform::Time::SetTimeScale(1.0f);
    Run(1.0f);
    EXPECT_FALSE(effect->activeSelf());
    const auto* pool = pools->FindEffectPool(Template("templates/Spark"));
    EXPECT_EQ(pool->freeCount(), 1u);
    EXPECT_EQ(pools->GetNewEffect(Template("templates/Spark")), effect);
    EXPECT_EQ(effect->GetComponents<Core::Utils::DestroyAfterSeconds>().size(), 1u) << "attached once";
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(RunnerPoolManagerTest, AnEffectComesBackOnceAndOnlyByTheTimerOfItsCurrentUse) {
    Load({EffectTemplate("templates/Spark")});
    // Switched off and on again within its use, as under a pooled enemy that is taken again at once.
    platform::GameObject* effect = pools->GetNewEffect(Template("templates/Spark"));
    ASSERT_NE(effect, nullptr);
    const auto* pool = pools->FindEffectPool(Template("templates/Spark"));
    Run(1.0f);
    effect->SetActive(false);
    effect->SetActive(true);
    Run(2.1f);
    EXPECT_FALSE(effect->activeSelf()) << "back after its delay";
    Run(1.5f);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << "the second timer finds it back already";
    EXPECT_EQ(pool->freeCount(), 1u);
    // Taken back early with the pools and handed out again: the old timer leaves the new use alone.
    effect = pools->GetNewEffect(Template("templates/Spark"));
    Run(1.0f);
    pools->ReleaseAll();
    Run(1.0f);
    ASSERT_EQ(pools->GetNewEffect(Template("templates/Spark")), effect);
    platform::Time::SetTimeScale(0.0f);
    Run(3.0f);
    platform::Time::SetTimeScale(1.0f);
    Run(1.5f);
    EXPECT_TRUE(effect->activeSelf()) << "1.5 s of its 3 s are over";
    Run(1.6f);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(pool->freeCount(), 1u);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(RunnerPoolManagerTest, FromTheSixteenthEnemyPoolOnEveryRequestLogsThePoolCount) {
    Load({EffectTemplate("templates/Spark")});
    for (int i = 0; i < 16; ++i)
        pools->GetNewEnemy(EnemyTemplate("Enemy " + std::to_string(i)));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << "the 16th pool is made silently";
    pools->GetNewEffect(Template("templates/Spark"));
    pools->GetNewEnemy(EnemyTemplate("Enemy 0 again"));
    const std::string text = "Runner has 16 enemy pools, looks like something went wrong";
    EXPECT_EQ(log.Texts(platform::LogLevel::Error), (std::vector<std::string>{text, text}));
    EXPECT_EQ(pools->enemyPoolCount(), 17u) << "service goes on";
}

}  // namespace
