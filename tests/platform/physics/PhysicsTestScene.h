#pragma once
// A small fixture for the physics tests: an engine with a physics world, helpers that place colliders,
// and a component that records the trigger contacts it receives.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CollisionTests.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"

namespace platform::testing {

// Writes "<own object> <- <other object>" to a shared log for every contact.
class ContactRecorder : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    std::function<void(Collider&)> onContact;
    void OnTriggerEnter(Collider& other) override {
        if (log) log->push_back(gameObject().name() + " <- " + other.gameObject().name());
        if (onContact) onContact(other);
    }
};

// Each two of `colliders`, at least one a trigger, whose shapes overlap: the contacts a step finds
// among them when no rigid body holds any two (two parts of one body never touch).
inline std::size_t TouchingPairs(const std::vector<Collider*>& colliders) {
    std::size_t pairs = 0;
    for (std::size_t a = 0; a < colliders.size(); ++a) {
        for (std::size_t b = a + 1; b < colliders.size(); ++b) {
            if ((colliders[a]->isTrigger() || colliders[b]->isTrigger()) &&
                CollisionTests::Overlap(colliders[a]->worldShape(), colliders[b]->worldShape())) {
                ++pairs;
            }
        }
    }
    return pairs;
}

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() : world(Physics::World()) {}

    GameObject& Object(const std::string& name, const Vector3& position, Transform* parent = nullptr) {
        GameObject& object = engine.scene().CreateObject(name, parent);
        object.transform().SetPosition(position);
        return object;
    }
    SphereCollider& Sphere(const std::string& name, const Vector3& position, float radius,
                           bool trigger = false) {
        auto& sphere = Object(name, position).AddComponent<SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetIsTrigger(trigger);
        return sphere;
    }
    ContactRecorder& Record(GameObject& object) {
        auto& recorder = object.AddComponent<ContactRecorder>();
        recorder.log = &contacts;
        return recorder;
    }
    void Step() { engine.Frame(0.02f); }

    Engine engine;
    PhysicsWorld& world;
    std::vector<std::string> contacts;
};

}  // namespace platform::testing
