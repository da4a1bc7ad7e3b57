/*
 * Provides one shared object that transient objects can hang under and delayed actions can run on,
 * made on the first request. Awake puts the component in the singleton registry that Instance
 * looks in first, and OnDestroy takes it out again.
 */
#include "Game/RuntimeParent.h"

#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Singleton.h"

namespace Game {

using RuntimeParentRegistry = platform::Singleton<RuntimeParent>;

RuntimeParent& RuntimeParent::Instance() {
    if (RuntimeParent* current = RuntimeParentRegistry::Instance()) return *current;
    platform::GameObject& object = platform::Engine::Current().scene().CreateObject("Runtime");
    return object.AddComponent<RuntimeParent>();
}

void RuntimeParent::Awake() {
    RuntimeParentRegistry::Register(*this, "found more than one instance of RuntimeParent!");
}

void RuntimeParent::OnDestroy() {
    RuntimeParentRegistry::Unregister(*this);
}

void RuntimeParent::Clear() {
    // Loops over a copy, so a change to the live child list cannot disturb the iteration.
    const std::vector<platform::Transform*> children = transform().children();
    for (platform::Transform* child : children)
        platform::Destroy(child->gameObject());
}

void RuntimeParent::ExecuteAfterSeconds(std::function<void()> action, float delay) {
    StartRoutine(ExecuteAfterSecondsRoutine(std::move(action), delay));
}

// The action is a by-value parameter, so the coroutine keeps its own while it waits. An empty one
// is skipped, because calling it would throw.
platform::Routine RuntimeParent::ExecuteAfterSecondsRoutine(std::function<void()> action, float delay) {
    co_await platform::WaitForSeconds(delay);
    if (action) action();
}

}  // namespace Game
