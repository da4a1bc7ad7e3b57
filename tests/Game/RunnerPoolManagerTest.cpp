/*
 * Checks that the pools hand out enemies, effects, charges and collectables, take them back and
 * hand them out again as if newly made. Each pool is found by the template its copies come from; a
 * returned copy is switched off and placed under the manager until its next use. Copies come back
 * in several ways: by their own removal call, by a timer in game time, or all together through
 * ReleaseAll. Most tests follow one object through such a round and compare pointers, free counts
 * and the number of objects the scene has made. The error log is checked as well, because a copy
 * returned twice must pass silently.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Core/Utils/DestroyAfterSeconds.h"
#include "Game/RunnerPoolManager.h"
#include "Game/Weapon/ChargeController.h"
#include "Game/Weapon/CombatTestKit.h"
#include "Game/Weapon/ProjectileWeaponData.h"
#include "Game/Weapon/WeaponFactory.h"
#include "gameplay/Collectable.h"
#include "gameplay/MagnetCollider.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Instantiate.h"

using namespace combat_test;
using Game::RunnerPoolManager;

namespace {

// Stands in for an enemy: the two calls the pool makes, and its own removal path.
class PooledEnemy : public platform::Behaviour {
public:
    // The pool puts its own way of taking the enemy back in here; DestroySelf then ends in the
    // pool instead of in removal. Without an action, DestroySelf only counts.
    void OverrideDestroy(std::function<void()> action) { _destroy = std::move(action); }
    void Resurrect() { ++resurrections; }
    void DestroySelf() {
        ++destroyedEvents;  // an enemy raises Destroyed on this path
        if (_destroy) _destroy();
    }
    // Raised once for each hand-out, so it also shows how often the pool has given this copy away.
    int resurrections = 0;
    // Tells the two ways back apart: it rises when the enemy removes itself and stays as it is
    // when the pools take it.
    int destroyedEvents = 0;

private:
    std::function<void()> _destroy;
};

class RunnerPoolManagerTest : public CombatTest {
protected:
    RunnerPoolManagerTest() { platform::RegisterComponent<PooledEnemy>("PooledEnemy"); }
    PooledEnemy& EnemyTemplate(const std::string& name) {
        // Made among the prototypes and not in the scene, so templates do not disturb the scene's
        // count of objects made. Each call gives a new object, and with it a new pool.
        return engine.prototypes().CreateObject(name).AddComponent<PooledEnemy>();
    }
};

TEST_F(RunnerPoolManagerTest, ASecondManagerLogsAndTheFirstStaysTheInstance) {
    // The fixture has already made the manager in `pools`, so this one comes second.
    engine.scene().CreateObject("More Pools").AddComponent<RunnerPoolManager>();
    EXPECT_EQ(RunnerPoolManager::Instance(), pools);
    EXPECT_EQ(log.Texts(platform::LogLevel::Error),
              std::vector<std::string>{"there is more than one instance of RunnerPoolManager"});
}

// A level makes its enemies while it loads: what the warm-up made is handed out, resurrected, without
// making anything, and a second warm-up to the same count makes nothing more.
TEST_F(RunnerPoolManagerTest, AWarmedEnemyPoolHandsOutWhatItMadeAndMakesNothingInPlay) {
    PooledEnemy& zombie = EnemyTemplate("Zombie");
    std::vector<platform::GameObject*> made;
    // The callback gets each copy while it is still switched on; the pool switches it off
    // afterwards, as the loop below checks.
    pools->WarmEnemyPool(zombie.gameObject(), 3, [&](platform::GameObject& copy) {
        EXPECT_TRUE(copy.activeSelf()) << "seen as made";
        made.push_back(&copy);
    });
    ASSERT_EQ(made.size(), 3u);
    const auto* pool = pools->FindEnemyPool(zombie.gameObject());
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->freeCount(), 3u);
    for (platform::GameObject* copy : made)
        EXPECT_FALSE(copy->activeSelf()) << "waits switched off";
    // The pool already holds three copies, so the callback must not run at all.
    pools->WarmEnemyPool(zombie.gameObject(), 3, [&](platform::GameObject&) { ADD_FAILURE() << "made again"; });

    // Taken after warming, so that any object counted from here on was made by a request.
    const std::uint64_t objects = engine.scene().objectsCreated();
    for (platform::GameObject* copy : made) {
        PooledEnemy* enemy = pools->GetNewEnemy(zombie);
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(&enemy->gameObject(), copy) << "handed out in the order made";
        EXPECT_TRUE(enemy->gameObject().activeSelf());
        EXPECT_EQ(enemy->resurrections, 1);
    }
    EXPECT_EQ(engine.scene().objectsCreated(), objects) << "nothing made in play";
    // All three warmed copies are busy now, so the pool has to grow instead of returning null.
    EXPECT_NE(pools->GetNewEnemy(zombie), nullptr);
    EXPECT_GT(engine.scene().objectsCreated(), objects) << "a fourth at once is made";
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(RunnerPoolManagerTest, AReleasedEnemyIsHandedOutAgainResurrected) {
    PooledEnemy& zombie = EnemyTemplate("Zombie");
    PooledEnemy* first = pools->GetNewEnemy(zombie);
    PooledEnemy* second = pools->GetNewEnemy(zombie);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second) << "the first is still busy";
    EXPECT_NE(first, &zombie);
    // Runs the action the pool installed, which switches the enemy off and moves it under the
    // manager.
    first->DestroySelf();
    EXPECT_EQ(first->destroyedEvents, 1);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(first->transform().parent(), &pools->transform());
    PooledEnemy* third = pools->GetNewEnemy(zombie);
    EXPECT_EQ(third, first);
    // One for the first hand-out, when the copy was made, and one for this hand-out.
    EXPECT_EQ(third->resurrections, 2);
    EXPECT_TRUE(third->gameObject().activeSelf());
}

TEST_F(RunnerPoolManagerTest, ReleaseAllTakesBackEveryKindWithoutTheEnemiesOwnRemoval) {
    Load({BulletTemplate("templates/Bullet", "BulletController"),
          EffectTemplate("templates/Spark"),
          {"weapons/Gun",
           R"({"type": "ProjectileWeaponData", "chargeData": {"template": "templates/Bullet"}})"}});
    // One busy object of each of three kinds. The charge is asked for through the weapon factory,
    // and the free count at the end shows that it came from a pool too.
    PooledEnemy* enemy = pools->GetNewEnemy(EnemyTemplate("Zombie"));
    platform::GameObject* effect = pools->GetNewEffect(Template("templates/Spark"));
    Game::Weapon::ProjectileWeaponFactory factory;
    auto* charge = factory.CreateCharge(Data<Game::Weapon::ProjectileWeaponData>("weapons/Gun").ChargeData());
    ASSERT_TRUE(enemy && effect && charge);
    pools->ReleaseAll();
    // Zero shows that ReleaseAll does not go through DestroySelf, so clearing a level does not
    // count as enemies being destroyed.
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
    // The template brings no timer, so this delay is the one the pool gives it.
    EXPECT_EQ(timer->delay, 3.0f);
    Run(2.0f);
    platform::Time::SetTimeScale(0.0f);
    Run(5.0f);
    EXPECT_TRUE(effect->activeSelf()) << "the timer stands still while paused";
    platform::Time::SetTimeScale(1.0f);
    // With the 2 s before the pause this makes 3 s of game time, just the delay; the 5 s in
    // between do not count.
    Run(1.0f);
    EXPECT_FALSE(effect->activeSelf());
    const auto* pool = pools->FindEffectPool(Template("templates/Spark"));
    EXPECT_EQ(pool->freeCount(), 1u);
    EXPECT_EQ(pools->GetNewEffect(Template("templates/Spark")), effect);
    // The second hand-out must reuse the timer from the first. One more for each use would leave
    // the effect with a growing number of them.
    EXPECT_EQ(effect->GetComponents<Core::Utils::DestroyAfterSeconds>().size(), 1u) << "attached once";
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

// An effect shown per event (a headshot's popup) comes back from its pool as a fresh copy would start: the
// part that spun while it was up is back where it was authored, and its timer runs anew; so too when the
// pool was warmed before the first showing.
TEST_F(RunnerPoolManagerTest, AnEffectHandedOutAsACopyComesBackStartingAsAFreshCopy) {
    // Two templates with the same content, so that the warmed round and the unwarmed one each have
    // their own pool and do not see the other's copies.
    Load({{"templates/Popup", R"({"type": "Template", "root": {"name": "Popup", "components": [
            {"type": "DestroyAfterSeconds", "delay": 1}], "children": [
            {"name": "Star", "position": [0, 0.5, 0], "rotation": [0, 30, 0]}]}})"},
          {"templates/WarmPopup", R"({"type": "Template", "root": {"name": "WarmPopup", "components": [
            {"type": "DestroyAfterSeconds", "delay": 1}], "children": [
            {"name": "Star", "position": [0, 0.5, 0], "rotation": [0, 30, 0]}]}})"}});
    for (const bool warmed : {false, true}) {
        const platform::GameObject& popupTemplate = Template(warmed ? "templates/WarmPopup" : "templates/Popup");
        // Warming has to come before the first request, or that request would make the copy
        // itself.
        if (warmed) pools->WarmEffectPool(popupTemplate, 2);
        platform::GameObject* popup = pools->GetNewEffectAsCopy(popupTemplate);
        ASSERT_NE(popup, nullptr);
        platform::Transform& star = *popup->transform().Find("Star");
        const platform::Quaternion authored = popupTemplate.transform().Find("Star")->localRotation();
        // Stands for what an animation does while the popup is up: the child is left turned and
        // moved away from its authored place.
        star.SetLocalRotation(platform::math::Euler({0, 200, 0}));
        star.SetLocalPosition({1, 2, 3});
        Run(1.5f);
        ASSERT_FALSE(popup->activeSelf()) << "sent back by its timer";
        platform::GameObject* again = pools->GetNewEffectAsCopy(popupTemplate);
        // Copies are handed out in the order they became free. The unused warmed copy has waited
        // longer than the popup that has just come back, so the popup is the second one out.
        if (warmed) again = pools->GetNewEffectAsCopy(popupTemplate);  // the other warmed copy first
        ASSERT_EQ(again, popup) << "warmed " << warmed;
        EXPECT_EQ(star.localPosition(), platform::Vector3(0, 0.5f, 0)) << "warmed " << warmed;
        const platform::Quaternion back = star.localRotation();
        for (int i = 0; i < 4; ++i)  // normalised again as it is set
            EXPECT_NEAR(back[i], authored[i], 1e-6f) << "component " << i << ", warmed " << warmed;
        // Half of the 1 s delay. A timer left over from the first use, or one that was not started
        // again, would show here or in the check after the next second.
        Run(0.5f);
        EXPECT_TRUE(popup->activeSelf()) << "a new use's full time";
        Run(1.0f);
        EXPECT_FALSE(popup->activeSelf());
    }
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
    // 3.1 s since the hand-out, past the 3 s delay. Counted from the switching on at 1 s, only 2.1
    // s are over, so the first timer must still be the one that counts.
    Run(2.1f);
    EXPECT_FALSE(effect->activeSelf()) << "back after its delay";
    // Now 4.6 s since the hand-out, which takes the timer started at 1 s past its end at 4 s.
    Run(1.5f);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << "the second timer finds it back already";
    EXPECT_EQ(pool->freeCount(), 1u);
    // Taken back early with the pools and handed out again: the old timer leaves the new use alone.
    effect = pools->GetNewEffect(Template("templates/Spark"));
    Run(1.0f);
    pools->ReleaseAll();
    Run(1.0f);
    // The earlier use began 2 s ago, so its timer would end 1 s into this one.
    ASSERT_EQ(pools->GetNewEffect(Template("templates/Spark")), effect);
    platform::Time::SetTimeScale(0.0f);
    Run(3.0f);
    platform::Time::SetTimeScale(1.0f);
    // Passes the moment where the old timer ends, 1 s into the new use, without reaching the 3 s
    // of the new timer.
    Run(1.5f);
    EXPECT_TRUE(effect->activeSelf()) << "1.5 s of its 3 s are over";
    Run(1.6f);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(pool->freeCount(), 1u);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(RunnerPoolManagerTest, FromTheSixteenthEnemyPoolOnEveryRequestLogsThePoolCount) {
    Load({EffectTemplate("templates/Spark")});
    // The count is looked at before a new pool is added: the 16th request still finds 15 pools and
    // logs nothing.
    for (int i = 0; i < 16; ++i)
        pools->GetNewEnemy(EnemyTemplate("Enemy " + std::to_string(i)));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0) << "the 16th pool is made silently";
    // An effect request checks the number of enemy pools too, so it logs although it adds none of
    // them.
    pools->GetNewEffect(Template("templates/Spark"));
    // A new template, whatever its name. The message still says 16, because it is written before
    // the 17th pool exists.
    pools->GetNewEnemy(EnemyTemplate("Enemy 0 again"));
    const std::string text = "Runner has 16 enemy pools, looks like something went wrong";
    EXPECT_EQ(log.Texts(platform::LogLevel::Error), (std::vector<std::string>{text, text}));
    EXPECT_EQ(pools->enemyPoolCount(), 17u) << "service goes on";
}

}  // namespace

namespace {

// What a dropped orb looks like made fresh under a spawn point and moved to the dead enemy's parent, as
// the drop did before orbs were pooled: a pooled orb must start exactly so.
struct OrbStart {
    Vector3 position, scale, direction, startPosition;
    platform::Quaternion rotation;
    float speed;
    bool moving;
    const MagnetCollider* magnet;
    const platform::Transform* parent;
};

OrbStart StartOf(const Collectable& orb) {
    // The orb has to carry its ForwardMovement on its own object; the reference is used without a
    // check.
    const auto& movement = *orb.GetComponent<Core::Movement::ForwardMovement>();
    return {orb.transform().position(),  orb.transform().lossyScale(), movement.direction,
            movement.startPosition(),    orb.transform().rotation(),   movement.speed(),
            movement.isMoving(),         orb.MagnetTarget(),           orb.transform().parent()};
}

void ExpectSameStart(const OrbStart& pooled, const OrbStart& fresh) {
    // Positions, scales and directions pass through parent transforms, so they are compared by
    // distance with room for rounding.
    const auto near = [](const Vector3& a, const Vector3& b) { return platform::math::Magnitude(a - b) < 1e-4f; };
    EXPECT_TRUE(near(pooled.position, fresh.position));
    EXPECT_TRUE(near(pooled.scale, fresh.scale));
    EXPECT_TRUE(near(pooled.direction, fresh.direction));
    EXPECT_TRUE(near(pooled.startPosition, fresh.startPosition));
    const platform::Quaternion& p = pooled.rotation;
    const platform::Quaternion& f = fresh.rotation;
    // A quaternion and its negative describe the same turn, so the absolute value of the dot
    // product is compared with 1 and not the four parts one by one.
    EXPECT_GT(std::fabs(p.w * f.w + p.x * f.x + p.y * f.y + p.z * f.z), 1.0f - 1e-4f) << "same turn";
    // Speed, state and references are copied or set and not computed through transforms, so they
    // must match exactly.
    EXPECT_EQ(pooled.speed, fresh.speed);
    EXPECT_EQ(pooled.moving, fresh.moving);
    EXPECT_EQ(pooled.magnet, fresh.magnet);
    EXPECT_EQ(pooled.parent, fresh.parent);
}

}  // namespace

TEST_F(RunnerPoolManagerTest, APickedUpOrbComesBackStartingAsAFreshCopyAndLeavesByItsOwnTimer) {
    Load({{"templates/Orb", R"({"type": "Template", "root": {"name": "Orb", "scale": [0.5, 0.5, 0.5],
        "position": [0, 1, 0], "components": [
        {"type": "XPCollectable", "value": 10, "movement": "#"},
        {"type": "ForwardMovement", "speed": 5, "autoStart": true, "direction": [0, 0, -1], "rotateToDirection": false},
        {"type": "SphereCollider", "isTrigger": true, "radius": 0.6},
        {"type": "DestroyAfterSeconds", "delay": 15, "autoStart": true}]}})"}});
    const auto& orbTemplate = *Template("templates/Orb").GetComponent<Collectable>();
    // The pool works with the Collectable, not the bare object, so the lookup from the template's
    // object must lead back to it.
    ASSERT_EQ(Collectable::Pooled(&orbTemplate.gameObject()), &orbTemplate);
    platform::GameObject& road = engine.scene().CreateObject("Road");
    // Position, scale and turn are all given by the caller, so that a second point can differ in
    // each and anything kept from the first use shows.
    const auto spawnPoint = [&](const char* name, Vector3 at, float scale, float turn) -> platform::Transform& {
        platform::Transform& point = engine.scene().CreateObject(name).transform();
        point.SetPosition(at);
        point.SetLocalScale({scale, scale, scale});
        point.SetRotation(platform::math::AngleAxis(turn, platform::math::kUp));
        return point;
    };
    const auto freshStart = [&](platform::Transform& at) {
        // Made straight from the template, past the pools, to give the reference that a pooled orb
        // is measured against.
        platform::GameObject& fresh = platform::Instantiate(orbTemplate.gameObject(), &at);
        fresh.transform().SetParent(&road.transform(), true);
        // Read before the copy is switched off and destroyed, as a switched off orb may no longer
        // count as moving.
        const OrbStart start = StartOf(*fresh.GetComponent<Collectable>());
        fresh.SetActive(false);
        platform::Destroy(fresh);
        return start;
    };
    const auto drop = [&](platform::Transform& at) {
        Collectable* orb = pools->GetNewCollectable(orbTemplate, &at);
        // Moved only after the hand-out, in the same order as the fresh copy, so both take their
        // pose from the spawn point and then keep it under the road.
        if (orb) orb->transform().SetParent(&road.transform(), true);
        return orb;
    };

    platform::Transform& first = spawnPoint("Small", {2, 0, 10}, 1.0f, 0.0f);
    Collectable* orb = drop(first);
    ASSERT_NE(orb, nullptr);
    ExpectSameStart(StartOf(*orb), freshStart(first));
    // Played with: caught by a magnet, steered, moved.
    auto& magnet = engine.scene().CreateObject("Magnet").AddComponent<MagnetCollider>();
    // A fresh orb has no such target, so this one must be gone when the orb is handed out again.
    orb->SetMagnetTarget(&magnet);
    Run(1.0f);
    orb->DestroySelf();  // picked up
    EXPECT_FALSE(orb->gameObject().activeSelf());
    EXPECT_EQ(pools->FindCollectablePool(orbTemplate.gameObject())->freeCount(), 1u);
    // The orb is already free here. Adding it again would make the free count 2 and let one orb be
    // handed out to two users.
    orb->DestroySelf();  // a second contact in the same step leaves the pool as it is
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);

    // Twice the scale and a quarter turn, unlike the first point, so a pose or start position left
    // from there cannot pass for a fresh one.
    platform::Transform& second = spawnPoint("Big", {-3, 0, 20}, 2.0f, 90.0f);
    Collectable* again = drop(second);
    ASSERT_EQ(again, orb) << "the picked-up orb is handed out again";
    // Turns false once the orb is destroyed, where the plain pointer would be left dangling; the
    // checks below depend on that.
    const platform::ObjRef<Collectable> kept(again);
    ExpectSameStart(StartOf(*again), freshStart(second));

    // The first hand-out's timer ends 14 s from now; this one's 15 s: only its own sends it back, and a
    // pause holds it.
    Run(10.0f);
    platform::Time::SetTimeScale(0.0f);
    Run(30.0f);
    platform::Time::SetTimeScale(1.0f);
    // 10 + 4.75 = 14.75 s of play in this use. That is past the 14 s at which the first use's
    // timer would end, and short of this one's 15 s.
    Run(4.75f);
    ASSERT_TRUE(kept) << "removed by a timer instead of going back to the pool";
    EXPECT_TRUE(kept->gameObject().activeSelf()) << "14.75 s of its 15 s are over";
    // Brings the use to 15.25 s, just past its own delay.
    Run(0.5f);
    ASSERT_TRUE(kept) << "removed by a timer instead of going back to the pool";
    EXPECT_FALSE(kept->gameObject().activeSelf());
    EXPECT_EQ(pools->FindCollectablePool(orbTemplate.gameObject())->freeCount(), 1u);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

// Warmed copies wait in the pool: their own removal timers, started as they were made, leave them there.
TEST_F(RunnerPoolManagerTest, WarmedOrbsStayInThePoolPastTheirTimersAndAreHandedOutWithoutNewCopies) {
    Load({{"templates/Orb", R"({"type": "Template", "root": {"name": "Orb", "components": [
        {"type": "XPCollectable"}, {"type": "ForwardMovement", "autoStart": true},
        {"type": "DestroyAfterSeconds", "delay": 2, "autoStart": true}]}})"}});
    const auto& orbTemplate = *Template("templates/Orb").GetComponent<Collectable>();
    pools->WarmCollectablePool(orbTemplate, 3);
    const auto* pool = pools->FindCollectablePool(orbTemplate.gameObject());
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->freeCount(), 3u);
    // Longer than the 2 s delay, so a timer that still ran on a waiting copy would have ended by
    // now.
    Run(3.0f);
    EXPECT_EQ(pool->freeCount(), 3u);
    const std::uint64_t made = engine.scene().objectsCreated();
    // No parent is given, which the pool has to accept. The three requests use up just the three
    // warmed copies.
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(pools->GetNewCollectable(orbTemplate, nullptr), nullptr);
    EXPECT_EQ(engine.scene().objectsCreated(), made);
    // Busy copies count towards the number asked for: three are out and none are free, which
    // already covers two.
    pools->WarmCollectablePool(orbTemplate, 2);
    EXPECT_EQ(pool->busyCount() + pool->freeCount(), 3u) << "warming never shrinks nor adds beyond the count";
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}
