/*
 * Pins down when components get their callbacks, by letting recorders write entries such as
 * "A.Update" into a journal and comparing it with the expected sequence. A typical test creates
 * objects, runs engine frames, clears the journal and runs the next frame, so that a comparison
 * covers one stretch of time. Callbacks can carry hooks that create, switch off or destroy objects
 * in the middle of a walk. Frame lengths matter: a fixed step is 0.02 s by default, so frames of
 * 0.01 s bring a FixedUpdate every second time. Singletons, hierarchy lookups and game time are
 * checked too.
 */
#include <gtest/gtest.h>

#include <string>

#include "SceneTestKit.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Singleton.h"

using namespace platform;
using scene_test::AddRecorder;
using scene_test::Journal;
using scene_test::Recorder;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    Journal journal;  // outlives the engine, whose shutdown still reports OnDisable and OnDestroy
    Engine engine;
    Scene& scene() { return engine.scene(); }
};

// Keeps the entries that contain the given text, in their order. The match is a plain substring:
// "Update" also takes FixedUpdate and LateUpdate, ".Update" takes just the plain one, and "B."
// takes everything reported by B.
Journal Only(const Journal& all, const std::string& what) {
    Journal some;
    for (const auto& entry : all) {
        if (entry.find(what) != std::string::npos) some.push_back(entry);
    }
    return some;
}

}  // namespace

TEST_F(LifecycleTest, AwakeAndOnEnableAtCreationStartBeforeTheFirstUpdateThenTheFrameOrder) {
    GameObject& a = scene().CreateObject("A");
    AddRecorder(a, journal);
    EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable"}));
    journal.clear();
    engine.Frame(0.02f);  // exactly one fixed step of 0.02 s
    // Start comes once, ahead of the fixed step; the second frame below must not repeat it.
    EXPECT_EQ(journal, (Journal{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
    journal.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(journal, (Journal{"A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, AnObjectCreatedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
    // B is created after this frame's Start step, so it gets no per-frame call until it has started.
    GameObject& a = scene().CreateObject("A");
    Recorder& spawner = AddRecorder(a, journal);
    spawner.onUpdate = [&](Recorder& self) {
        AddRecorder(scene().CreateObject("B"), journal);
        // Clearing the hook makes this a single spawn; otherwise the next frame would create
        // another B and add its entries to the journal.
        self.onUpdate = nullptr;
    };
    engine.Frame(0.01f);
    EXPECT_EQ(Only(journal, "B."), (Journal{"B.Awake", "B.OnEnable"}));
    journal.clear();
    engine.Frame(0.01f);
    // The two frames of 0.01 s add up to one fixed step of 0.02 s, which is why FixedUpdate shows
    // up here and not in the frame before.
    EXPECT_EQ(Only(journal, "B."), (Journal{"B.Start", "B.FixedUpdate", "B.Update", "B.LateUpdate"}));
}

TEST_F(LifecycleTest, ManyComponentsMadeOrSwitchedDuringUpdateKeepTheOrderAndTheirSwitches) {
    // Enough new ones to outgrow the per-frame lists while they are walked; one of them is switched off
    // before its first frame, and a later existing one is switched off before its turn.
    constexpr int kMade = 200;
    GameObject& a = scene().CreateObject("A");
    Recorder& spawner = AddRecorder(a, journal);
    GameObject& late = scene().CreateObject("Late");
    Recorder& lateRecorder = AddRecorder(late, journal);
    engine.Frame(0.01f);
    Recorder* switchedOff = nullptr;
    spawner.onUpdate = [&](Recorder& self) {
        for (int i = 0; i < kMade; ++i) {
            Recorder& made = AddRecorder(scene().CreateObject("B" + std::to_string(i)), journal);
            if (i == 5) {
                made.SetEnabled(false);
                switchedOff = &made;
            }
        }
        // Late comes after A in the walk, so this takes effect before its turn and it gets no
        // Update in this same frame.
        lateRecorder.SetEnabled(false);
        self.onUpdate = nullptr;
    };
    journal.clear();
    engine.Frame(0.01f);
    EXPECT_EQ(Only(journal, ".Update"), Journal{"A.Update"});

    Journal expected{"A.Update"};
    for (int i = 0; i < kMade; ++i) {
        // B5 was switched off before it ever started, so it is missing while its neighbours keep
        // their creation order.
        if (i != 5) expected.push_back("B" + std::to_string(i) + ".Update");
    }
    journal.clear();
    engine.Frame(0.01f);
    EXPECT_EQ(Only(journal, ".Update"), expected);

    switchedOff->SetEnabled(true);
    lateRecorder.SetEnabled(true);
    // Components switched on again return to their old place instead of joining at the end. The
    // list holds A, B0 to B4, B6 and so on, so index 6 is where B5 belongs. Late goes in second,
    // at index 1, because inserting it first would shift B5's place to 7.
    expected.insert(expected.begin() + 6, "B5.Update");
    expected.insert(expected.begin() + 1, "Late.Update");
    journal.clear();
    engine.Frame(0.01f);
    EXPECT_EQ(Only(journal, ".Update"), expected);
}

TEST_F(LifecycleTest, AnUnloadFromAnUpdateEndsTheCallsToTheGoneAndTheKeptStillGetOneUpdate) {
    GameObject& a = scene().CreateObject("A");
    Recorder& unloader = AddRecorder(a, journal);
    AddRecorder(scene().CreateObject("B"), journal);
    for (const char* name : {"K1", "K2"}) {
        GameObject& kept = scene().CreateObject(name);
        AddRecorder(kept, journal);
        // Kept objects survive DestroyAllButKept, while A and B are not marked and go with the
        // unload.
        scene().KeepOnLoad(kept);
    }
    engine.Frame(0.01f);
    unloader.onUpdate = [&](Recorder&) {
        // This very function goes with its recorder: only locals are used after the unload.
        Scene& here = scene();
        // The lambda reaches the fixture through its captures, which live in the function object
        // that the unload destroys. These references sit on the stack, so they remain usable after
        // it.
        Journal& notes = journal;
        here.DestroyAllButKept();
        AddRecorder(here.CreateObject("C"), notes);
    };
    journal.clear();
    engine.Frame(0.01f);
    // A is the one running and B is gone before its turn. K1 and K2 must get exactly one Update,
    // neither lost nor doubled by the change to the lists under the walk.
    EXPECT_EQ(Only(journal, ".Update"), (Journal{"A.Update", "K1.Update", "K2.Update"}));
    EXPECT_EQ(Only(journal, "C."), (Journal{"C.Awake", "C.OnEnable"}));
    journal.clear();
    engine.Frame(0.01f);
    EXPECT_EQ(Only(journal, ".Update"), (Journal{"K1.Update", "K2.Update", "C.Update"}));
    // No FixedUpdate here: the three frames add up to 0.03 s, so the step at 0.02 s is past and
    // the next is due at 0.04 s.
    EXPECT_EQ(Only(journal, "C."), (Journal{"C.Start", "C.Update", "C.LateUpdate"}));
}

TEST_F(LifecycleTest, AHierarchySwitchedOnLaterAwakesThenAndOnlyOnce) {
    GameObject& root = scene().CreateObject("Root");
    root.SetActive(false);
    GameObject& child = scene().CreateObject("Child", &root.transform());
    AddRecorder(root, journal);
    AddRecorder(child, journal);
    engine.Frame(0.01f);
    // Attaching to an object that is inactive, by itself or through its parent, holds back even
    // Awake.
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.activeInHierarchy());

    root.SetActive(true);
    // A parent's recorder gets both its calls before the child's gets its first.
    EXPECT_EQ(journal, (Journal{"Root.Awake", "Root.OnEnable", "Child.Awake", "Child.OnEnable"}));
    journal.clear();
    root.SetActive(false);
    EXPECT_EQ(journal, (Journal{"Root.OnDisable", "Child.OnDisable"}));
    journal.clear();
    root.SetActive(true);
    engine.Frame(0.01f);
    EXPECT_EQ(Only(journal, "Awake"), Journal{});
    // The first activation ended before any frame ran, so Start was still owed and comes now,
    // while Awake had been given and is not repeated.
    EXPECT_EQ(Only(journal, "Start"), (Journal{"Root.Start", "Child.Start"}));
}

TEST_F(LifecycleTest, ADisabledComponentAwakesButGetsNoEnableStartOrUpdateUntilEnabled) {
    GameObject& a = scene().CreateObject("A");
    // With the object inactive, the recorder can be disabled before its Awake. On an active object
    // AddRecorder would report OnEnable at once.
    a.SetActive(false);
    Recorder& r = AddRecorder(a, journal);
    r.SetEnabled(false);
    a.SetActive(true);
    engine.Frame(0.01f);
    // Awake depends on the object being active and not on the component being enabled; the other
    // calls need both.
    EXPECT_EQ(journal, Journal{"A.Awake"});
    r.SetEnabled(true);
    engine.Frame(0.01f);
    EXPECT_EQ(journal,
              (Journal{"A.Awake", "A.OnEnable", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, SkippedCallsLeaveOnlyThoseWalksAndComeBackUnderTheEnabledState) {
    struct Case {
        std::uint32_t skipped;
        Journal calls;
    };
    // Each row pairs a mask of calls to leave out with the calls that a frame of one fixed step
    // must still bring. The flags combine with a bitwise or, and 0 skips nothing.
    const Case cases[] = {
        {0, {"A.FixedUpdate", "A.Update", "A.LateUpdate"}},
        {kCallbackFixedUpdate, {"A.Update", "A.LateUpdate"}},
        {kCallbackUpdate | kCallbackLateUpdate, {"A.FixedUpdate"}},
        {kCallbackUpdate | kCallbackLateUpdate | kCallbackFixedUpdate, {}},
    };
    GameObject& a = scene().CreateObject("A");
    Recorder& r = AddRecorder(a, journal);
    engine.Frame(0.02f);  // started
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skipped);
        // The mask replaces the one from the row before and does not add to it.
        r.SetSkippedCalls(c.skipped);
        EXPECT_EQ(r.skippedCalls(), c.skipped);
        journal.clear();
        engine.Frame(0.02f);
        EXPECT_EQ(journal, c.calls);
        // Switched off and on again, it still leaves out what it skips.
        r.SetEnabled(false);
        r.SetEnabled(true);
        journal.clear();
        engine.Frame(0.02f);
        EXPECT_EQ(Only(journal, "Update"), c.calls);
    }
    // Skipping calls does not switch a disabled component on.
    r.SetEnabled(false);
    // The last row left all three calls skipped. Clearing the mask while disabled must not put the
    // component back into the walks.
    r.SetSkippedCalls(0);
    journal.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(journal, Journal{});

    // One made during an Update (waiting to join the walks) and skipping at once: once started, it gets
    // only its Update.
    r.SetEnabled(true);
    Recorder* made = nullptr;
    r.onUpdate = [&](Recorder& self) {
        made = &AddRecorder(scene().CreateObject("B"), journal);
        // The mask is set before B has started, so it has to be honoured when B joins the walks in
        // the next frame.
        made->SetSkippedCalls(kCallbackFixedUpdate | kCallbackLateUpdate);
        self.onUpdate = nullptr;
    };
    engine.Frame(0.02f);
    journal.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(Only(journal, "B."), (Journal{"B.Start", "B.Update"}));
    made->SetSkippedCalls(0);
    journal.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(Only(journal, "B."), (Journal{"B.FixedUpdate", "B.Update", "B.LateUpdate"}));
}

TEST_F(LifecycleTest, DestructionHappensAtTheEndOfTheFrameAndReferencesThenReadAbsent) {
    GameObject& root = scene().CreateObject("Root");
    GameObject& child = scene().CreateObject("Child", &root.transform());
    Recorder& rootRecorder = AddRecorder(root, journal);
    AddRecorder(child, journal);
    // An ObjRef tests false once its object is destroyed, whereas the plain references above would
    // dangle.
    ObjRef<GameObject> rootRef = &root;
    ObjRef<GameObject> childRef = &child;
    ObjRef<Recorder> recorderRef = &rootRecorder;
    engine.Frame(0.01f);
    journal.clear();

    rootRecorder.onUpdate = [&](Recorder&) { Destroy(root); };
    engine.Frame(0.01f);
    // Destroy in Update just marks the object: the LateUpdate calls still come. At the end of the
    // frame the whole hierarchy gets OnDisable first and then OnDestroy, parent before child in
    // both.
    EXPECT_EQ(journal, (Journal{"Root.FixedUpdate", "Child.FixedUpdate", "Root.Update", "Child.Update",
                                "Root.LateUpdate", "Child.LateUpdate", "Root.OnDisable", "Child.OnDisable",
                                "Root.OnDestroy", "Child.OnDestroy"}));
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(scene().objectCount(), 0u);
    EXPECT_TRUE(scene().roots().empty());
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObjectAndADestroyInOnDestroyIsCarriedOut) {
    GameObject& a = scene().CreateObject("A");
    GameObject& b = scene().CreateObject("B");
    Recorder& ra = AddRecorder(a, journal);
    AddRecorder(b, journal);
    ObjRef<GameObject> bRef = &b;
    ObjRef<Recorder> raRef = &ra;
    // Asks for another object's destruction while the end-of-frame destruction is already under
    // way, so that step has to pick up requests made during itself.
    struct Chain : Behaviour {
        GameObject* next = nullptr;
        void OnDestroy() override { Destroy(next); }
    };
    a.AddComponent<Chain>().next = &b;
    Destroy(ra);
    engine.Frame(0.01f);
    EXPECT_FALSE(raRef);
    EXPECT_NE(a.GetComponent<Chain>(), nullptr);
    // Only the recorder was destroyed, so Chain has not had its OnDestroy and B is still there.
    EXPECT_TRUE(bRef);

    Destroy(a);
    engine.Frame(0.01f);
    EXPECT_FALSE(bRef);  // destroyed by A's OnDestroy, in the same end of frame
}

TEST_F(LifecycleTest, ActivationChangesFromInsideCallbacksAreSafe) {
    GameObject& a = scene().CreateObject("A");
    GameObject& b = scene().CreateObject("B", &a.transform());
    // Switching A off first lets the hook be set before any callback runs; activation then calls
    // it in the middle of the hierarchy walk.
    a.SetActive(false);
    Recorder& ra = AddRecorder(a, journal);
    AddRecorder(b, journal);
    ra.onEnable = [&](Recorder&) { b.SetActive(false); };  // the child is switched off before its turn
    a.SetActive(true);
    // B has no entries at all: it was inactive by the time the walk reached it, so even its Awake
    // is held back.
    EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable"}));
    EXPECT_FALSE(b.activeInHierarchy());
}

TEST_F(LifecycleTest, GetComponentFamilySearchesOwnObjectFirstThenChildrenDepthFirst) {
    GameObject& root = scene().CreateObject("Root");
    GameObject& first = scene().CreateObject("First", &root.transform());
    GameObject& deep = scene().CreateObject("Deep", &first.transform());
    GameObject& second = scene().CreateObject("Second", &root.transform());
    Recorder& rDeep = AddRecorder(deep, journal);
    Recorder& rSecond = AddRecorder(second, journal);
    EXPECT_EQ(root.GetComponent<Recorder>(), nullptr);
    // Depth first means First's whole branch is searched before Second, so Deep wins although
    // Second is nearer to the root.
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &rDeep);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{&rDeep, &rSecond}));
    first.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &rSecond);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &rDeep);
    // The upward search starts at the component's own object, so it finds Deep's Transform and not
    // First's.
    EXPECT_EQ(rDeep.GetComponentInParent<Transform>(), &deep.transform());
    EXPECT_EQ(scene().FindObjectOfType<Recorder>(), &rSecond);
}

namespace {
// Registers in Awake, which runs inside AddComponent on an active object, so the first one added
// takes the place. OnDestroy gives it back.
class Manager : public Behaviour {
public:
    void Awake() override {
        Singleton<Manager>::Register(*this, "There is more than one Manager in the scene");
    }
    void OnDestroy() override { Singleton<Manager>::Unregister(*this); }
};
}  // namespace

TEST_F(LifecycleTest, TheFirstSingletonRegistersALaterOneLogsAndStaysUnregistered) {
    // Keeps the expected error off the console. The switch is static, so it has to be turned on
    // again at the end for the tests that follow.
    Log::SetConsoleEnabled(false);
    CaptureLogSink log;
    Manager& first = scene().CreateObject("First").AddComponent<Manager>();
    Manager& second = scene().CreateObject("Second").AddComponent<Manager>();
    EXPECT_EQ(Singleton<Manager>::Instance(), &first);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"There is more than one Manager in the scene"});
    EXPECT_EQ(log.entries.back().contextObject, &second);
    Destroy(first.gameObject());
    engine.Frame(0.01f);
    // The second Manager is still alive but is not moved up into the free place.
    EXPECT_EQ(Singleton<Manager>::Instance(), nullptr);
    Log::SetConsoleEnabled(true);
}

TEST_F(LifecycleTest, FixedStepsFollowGameTimeStopAtTimeScaleZeroAndFollowAChangedStep) {
    GameObject& a = scene().CreateObject("A");
    AddRecorder(a, journal);
    // The journal is never cleared in this test, so this is a running total: 0.1 s at 0.02 s per
    // step gives 5, and 0.1 s at 0.05 s adds 2 to make 7.
    const auto fixedCount = [&] { return Only(journal, "FixedUpdate").size(); };
    engine.Frame(0.1f);
    EXPECT_EQ(fixedCount(), 5u);
    Time::SetTimeScale(0.0f);
    engine.Frame(0.1f);
    EXPECT_EQ(fixedCount(), 5u);
    Time::SetTimeScale(1.0f);
    Time::SetFixedDeltaTime(0.05f);
    engine.Frame(0.1f);
    EXPECT_EQ(fixedCount(), 7u);
    engine.Frame(1.0f);  // a long frame counts as 1/3 s of game time
    // Game time is 0.1 s, nothing while the scale was zero, another 0.1 s, and the capped third of
    // a second.
    EXPECT_NEAR(Time::time(), 0.2f + 1.0f / 3.0f, 1e-5f);
}
