/*
 * Checks how a scene finds components by type, by walking ComponentsOf and through the
 * GetComponent and FindObject lookups. The small class tree below has a base type, two subtypes,
 * an unrelated sibling and an interface that is no component, so lookups can be tried at several
 * levels. The tests build objects in the fixture's engine and compare names in walk order. Where
 * components are removed, a frame must run first, since destruction is carried out at its end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"

using namespace platform;

namespace {

class Shape : public Behaviour {};
class Round : public Shape {};
class Square final : public Shape {};
class Other : public Behaviour {};

// An interface beside Component, as game code declares them.
class Hittable {
public:
    virtual ~Hittable() = default;
    virtual int Hits() const = 0;
};
class Target : public Behaviour, public Hittable {
public:
    int Hits() const override { return 3; }
};

// Keeps the walk's order and does not sort, so comparing the result with a literal list checks the
// order as well as the members.
template <class T>
std::vector<std::string> NamesOf(const Scene& scene) {
    std::vector<std::string> names;
    for (T& component : scene.ComponentsOf<T>())
        names.push_back(component.name());
    return names;
}

class ComponentRegistryTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene() { return engine.scene(); }
};

}  // namespace

TEST_F(ComponentRegistryTest, HoldsEveryComponentOfTheTypeAndItsSubtypesInAttachOrder) {
    scene().CreateObject("a").AddComponent<Round>();
    scene().CreateObject("b").AddComponent<Other>();
    EXPECT_EQ(NamesOf<Shape>(scene()), (std::vector<std::string>{"a"}));  // made here, from what exists
    GameObject& parent = scene().CreateObject("c");
    scene().CreateObject("d", &parent.transform()).AddComponent<Square>();
    parent.AddComponent<Shape>();
    parent.SetActive(false);  // inactive ones are there too: the registry is of live components
    // Order follows attachment, not object creation or hierarchy: c is created before its child d,
    // but d gets its Square before c gets its Shape.
    EXPECT_EQ(NamesOf<Shape>(scene()), (std::vector<std::string>{"a", "d", "c"}));
    EXPECT_EQ(NamesOf<Round>(scene()), (std::vector<std::string>{"a"}));
    EXPECT_EQ(NamesOf<Behaviour>(scene()), (std::vector<std::string>{"a", "b", "d", "c"}));
    // CreateObject gives an object its Transform unasked, so a, b, c and d make four.
    EXPECT_EQ(NamesOf<Transform>(scene()).size(), 4u);
}

TEST_F(ComponentRegistryTest, DestroyedComponentsLeaveAtTheEndOfTheFrameAndAreSkippedUntilThen) {
    GameObject& a = scene().CreateObject("a");
    a.AddComponent<Round>();
    GameObject& b = scene().CreateObject("b");
    Square& square = b.AddComponent<Square>();
    scene().CreateObject("c").AddComponent<Round>();
    ASSERT_EQ(NamesOf<Shape>(scene()).size(), 3u);

    Destroy(a);
    Destroy(square);
    EXPECT_EQ(NamesOf<Shape>(scene()).size(), 3u);  // destruction waits for the end of the frame
    engine.Frame(0.01f);
    EXPECT_EQ(NamesOf<Shape>(scene()), (std::vector<std::string>{"c"}));
    EXPECT_EQ(NamesOf<Square>(scene()), (std::vector<std::string>{}));
    // The Transform of a went with its object, while b lost just its Square, so b and c make two.
    EXPECT_EQ(scene().ComponentsOf<Transform>().size(), 2u);
}

TEST_F(ComponentRegistryTest, AComponentAddedDuringAWalkWaitsForTheNextWalk) {
    scene().CreateObject("a").AddComponent<Round>();
    int visited = 0;
    // One Round exists when the walk starts, so the body runs once. If the walk took in new
    // arrivals it would never end, because each visit attaches 100 more matches.
    for (Shape& shape : scene().ComponentsOf<Shape>()) {
        (void)shape;
        ++visited;
        for (int i = 0; i < 100; ++i)  // enough to move the registry's storage
            scene().CreateObject("more").AddComponent<Round>();
    }
    EXPECT_EQ(visited, 1);
    EXPECT_EQ(scene().ComponentsOf<Shape>().size(), 101u);
}

TEST_F(ComponentRegistryTest, LookupsAnswerTheSameThroughTypeIds) {
    GameObject& root = scene().CreateObject("root");
    root.AddComponent<Other>();
    GameObject& child = scene().CreateObject("child", &root.transform());
    Square& square = child.AddComponent<Square>();
    Target& target = child.AddComponent<Target>();

    EXPECT_EQ(root.GetComponent<Shape>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Shape>(), &square);
    // Hittable is Target's second base, so its address can differ from the Target's. The cast
    // yields the adjusted pointer, and the call to Hits below depends on the lookup adjusting it
    // the same way.
    EXPECT_EQ(child.GetComponent<Hittable>(), static_cast<Hittable*>(&target));
    EXPECT_EQ(child.GetComponent<Hittable>()->Hits(), 3);
    EXPECT_EQ(root.GetComponent<Hittable>(), nullptr);
    // These are the Square and the Target: a Transform is a component but no Behaviour.
    EXPECT_EQ(child.GetComponents<Behaviour>().size(), 2u);
    EXPECT_EQ(square.GetComponentInParent<Other>(), root.GetComponent<Other>());
    EXPECT_EQ(child.GetComponent<Transform>(), &child.transform());

    EXPECT_EQ(scene().FindObjectOfType<Square>(), &square);
    EXPECT_EQ(scene().FindObjectOfType<Round>(), nullptr);
    EXPECT_EQ(scene().FindObjectsOfType<Behaviour>().size(), 3u);
    child.SetActive(false);
    // Objects that are inactive are left out of the Find lookups unless true is passed, unlike the
    // registry walk, which includes them.
    EXPECT_EQ(scene().FindObjectOfType<Square>(), nullptr);
    EXPECT_EQ(scene().FindObjectOfType<Square>(true), &square);
    EXPECT_EQ(scene().FindObjectsOfType<Shape>(true).size(), 1u);
}
