/*
 * Exercises an object pool that copies a template when nothing is free, parks released elements
 * switched off under a holder, and hands out the longest-free element first. The fixture keeps the
 * template among the engine's prototypes and the holder in the live scene, then builds the pool
 * over both. The tests drive it through taking, releasing and releasing everything, and check
 * identity, parents, counts and logged errors. Those about destroyed elements run an engine frame
 * after the destroy call, because references turn null only once that frame has processed it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/CoreTypes.h"
#include "Core/Utils/SimplePool.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace Core::Utils {
namespace {

using platform::Transform;
using platform::Vector3;

class SimplePoolTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the engine exists before the two objects
    // made from it, and both objects before the pool. The template is placed only after the pool
    // has been built over it, so a copy matches that placement only if the pool reads it at the
    // time of copying.
    SimplePoolTest()
        : bulletTemplate(engine.prototypes().CreateObject("Bullet")),
          holder(engine.scene().CreateObject("Pools")),
          pool(bulletTemplate.transform(), &holder.transform()) {
        Game::RegisterCoreTypes();
        platform::Log::SetConsoleEnabled(false);
        bulletTemplate.transform().SetPosition({1, 2, 3});
        bulletTemplate.transform().SetRotation(platform::math::Euler(0, 90, 0));
        // The offset holder makes world and local positions differ: an element parked here with
        // its local position kept would visibly jump by ten units.
        holder.transform().SetPosition({0, -10, 0});
    }
    ~SimplePoolTest() override { platform::Log::SetConsoleEnabled(true); }

    Transform& Get() {
        Transform* element = pool.Get();
        EXPECT_NE(element, nullptr);
        return *element;
    }

    // Must stay the first member: the references and the pool below are initialised from it, and
    // being destroyed last it outlives the pool.
    platform::Engine engine;
    platform::CaptureLogSink log;
    platform::GameObject& bulletTemplate;
    platform::GameObject& holder;
    SimplePool<Transform> pool;
};

TEST_F(SimplePoolTest, FirstGetCopiesTheTemplateAtTheSceneRootWithItsOwnPlacement) {
    Transform& bullet = Get();
    EXPECT_NE(&bullet, &bulletTemplate.transform());
    EXPECT_EQ(bullet.gameObject().name(), "Bullet");
    EXPECT_EQ(bullet.parent(), nullptr);
    EXPECT_TRUE(bullet.gameObject().activeInHierarchy());
    EXPECT_EQ(bullet.position(), Vector3(1, 2, 3));
    // Rotations are compared by the angle between them, with a small tolerance, because quaternion
    // components carry rounding from the Euler conversion.
    EXPECT_LT(platform::math::Angle(bullet.rotation(), bulletTemplate.transform().rotation()), 1e-3f);
    EXPECT_EQ(pool.busyCount(), 1u);
    EXPECT_EQ(pool.freeCount(), 0u);
}

TEST_F(SimplePoolTest, AReleasedElementWaitsSwitchedOffUnderTheHolderAndIsHandedOutAgain) {
    platform::GameObject& user = engine.scene().CreateObject("Gun");
    user.transform().SetPosition({5, 0, 0});
    Transform& bullet = Get();
    // The element is taken out of the pool's hands as a weapon would do it, under a moved parent,
    // so the release has to undo a foreign parent as well.
    bullet.SetParent(&user.transform());
    bullet.SetPosition({7, 1, 4});

    pool.Release(bullet);
    EXPECT_FALSE(bullet.gameObject().activeSelf());
    EXPECT_EQ(bullet.parent(), &holder.transform());
    EXPECT_EQ(bullet.position(), Vector3(7, 1, 4)) << "the world position is kept";
    EXPECT_TRUE(pool.IsFree(bullet));
    EXPECT_FALSE(pool.IsBusy(bullet));

    Transform& again = Get();
    EXPECT_EQ(&again, &bullet);
    EXPECT_TRUE(again.gameObject().activeSelf());
    EXPECT_TRUE(pool.IsBusy(again));
    EXPECT_EQ(pool.freeCount(), 0u);
    // The three are the holder, the gun and the single bullet. The template belongs to the
    // prototypes and is not counted here.
    EXPECT_EQ(engine.scene().objectCount(), 3u) << "no new copy was made";
}

TEST_F(SimplePoolTest, ElementsComeBackInTheOrderTheyWereReleased) {
    struct Case {
        const char* name;
        bool releaseAFirst;
    };
    // The second case runs on the two elements left by the first, so the expected order comes from
    // the releases and not from the order of creation.
    for (const Case& c : {Case{"A then B", true}, Case{"B then A", false}}) {
        SCOPED_TRACE(c.name);
        Transform& a = Get();
        Transform& b = Get();
        pool.Release(c.releaseAFirst ? a : b);
        pool.Release(c.releaseAFirst ? b : a);
        Transform& first = Get();
        Transform& second = Get();
        EXPECT_EQ(&first, c.releaseAFirst ? &a : &b);
        EXPECT_EQ(&second, c.releaseAFirst ? &b : &a);
        // Leaves nothing busy, so the next case draws these same two elements from the free queue.
        pool.ReleaseAll();
    }
}

TEST_F(SimplePoolTest, ReleaseAllTakesBackEveryBusyElementQuietly) {
    pool.ReleaseAll();
    EXPECT_EQ(pool.freeCount(), 0u);
    EXPECT_EQ(pool.busyCount(), 0u);

    // A braced list is evaluated left to right, so busy[0] is the element handed out first; the
    // last check of this test relies on that.
    std::vector<Transform*> busy{&Get(), &Get(), &Get()};
    pool.ReleaseAll();
    EXPECT_EQ(pool.busyCount(), 0u);
    EXPECT_EQ(pool.freeCount(), 3u);
    for (Transform* element : busy) {
        EXPECT_FALSE(element->gameObject().activeSelf());
        EXPECT_EQ(element->parent(), &holder.transform());
        EXPECT_TRUE(pool.IsFree(*element));
    }
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    EXPECT_EQ(pool.Get(), busy[0]) << "handed out again in list order";
}

TEST_F(SimplePoolTest, ASecondReleaseIsReportedAndQueuesNothingTwice) {
    Transform& bullet = Get();
    bullet.gameObject().SetName("Bullet 7");
    pool.Release(bullet);
    // By now the element is free, not busy, so this call must only log. The message carries the
    // object's current name, which is why it was renamed above.
    pool.Release(bullet);
    EXPECT_EQ(log.Texts(platform::LogLevel::Error),
              std::vector<std::string>{"Releasing object which wasn't busy! [Bullet 7]"});
    EXPECT_EQ(pool.freeCount(), 1u);

    Transform& first = Get();
    // The queue is empty after the first Get, so this one has to make a copy. Had the bullet been
    // queued twice, both calls would return the same object to two users.
    Transform& second = Get();
    EXPECT_EQ(&first, &bullet);
    EXPECT_NE(&second, &bullet) << "the element was queued once only";
}

TEST_F(SimplePoolTest, ReleasingAnObjectThePoolNeverHandedOutIsReported) {
    platform::GameObject& stranger = engine.scene().CreateObject("Stranger");
    pool.Release(stranger.transform());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Releasing object which wasn't busy! [Stranger]"));
    // A rejected object is left as it was: still active, not moved under the holder and not
    // queued.
    EXPECT_TRUE(stranger.activeSelf());
    EXPECT_EQ(stranger.transform().parent(), nullptr);
    EXPECT_EQ(pool.freeCount(), 0u);
}

TEST_F(SimplePoolTest, AnElementDestroyedFromOutsideIsDroppedAndNeverHandedOut) {
    Transform& kept = Get();
    // Held through an ObjRef because the object is about to die; a plain reference could not be
    // tested for that afterwards.
    platform::ObjRef<Transform> lost = &Get();
    platform::Destroy(lost->gameObject());
    engine.Frame(0.02f);
    ASSERT_FALSE(lost);

    pool.Release(lost);  // through a reference that outlived it: leaves the busy list, nothing queued
    EXPECT_EQ(pool.busyCount(), 1u);
    EXPECT_EQ(pool.freeCount(), 0u);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);

    // Gone while free: the next Get makes a new copy instead of handing out the dead one.
    pool.Release(kept);
    // The free queue still refers to this element when it dies. The count of 0 after the next Get
    // shows that the dead entry was dropped as well as passed over.
    platform::Destroy(kept.gameObject());
    engine.Frame(0.02f);
    Transform& fresh = Get();
    EXPECT_TRUE(fresh.gameObject().activeInHierarchy());
    EXPECT_EQ(pool.freeCount(), 0u);
}

TEST_F(SimplePoolTest, ReleaseAllSkipsAnElementDestroyedWhileBusy) {
    platform::ObjRef<Transform> lost = &Get();
    Transform& kept = Get();
    platform::Destroy(lost->gameObject());
    engine.Frame(0.02f);
    pool.ReleaseAll();
    EXPECT_EQ(pool.busyCount(), 0u);
    EXPECT_EQ(pool.freeCount(), 1u);
    EXPECT_TRUE(pool.IsFree(kept));
}

TEST_F(SimplePoolTest, TheFreeQueueKeepsItsOrderWhileItsStorageIsReused) {
    std::vector<Transform*> elements;
    for (int i = 0; i < 6; ++i)
        elements.push_back(&Get());
    // Released, partly taken again and released again, many times over: the longest-free comes first.
    std::vector<Transform*> queue;
    // Round 0 releases all six and takes four, leaving two free. Each later round releases the
    // four busy ones behind those two and takes four again, so the local queue, a plain model of
    // the expected order, goes from two to six and back.
    for (int round = 0; round < 20; ++round) {
        for (Transform* t : elements) {
            // Two elements are still free from the round before; releasing them again would log an
            // error and upset the model.
            if (pool.IsBusy(*t)) {
                pool.Release(*t);
                queue.push_back(t);
            }
        }
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(&Get(), queue.front()) << "round " << round;
            queue.erase(queue.begin());
        }
    }
    EXPECT_EQ(pool.freeCount(), queue.size());
    EXPECT_EQ(pool.busyCount() + pool.freeCount(), 6u);
}

}  // namespace
}  // namespace Core::Utils
