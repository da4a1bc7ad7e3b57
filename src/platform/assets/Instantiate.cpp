/*
 * Copies object trees into the live scene in two passes. The first builds the new objects and
 * components and records in a shared remapper which copy stands for which source; the second
 * copies component fields, which must wait until the remapper is filled because a field may refer
 * to an object built later. Copied roots stay switched off through both passes. The public
 * functions restore the root's active state as their last step, after any placement.
 */
#include "platform/assets/Instantiate.h"

#include <cstdlib>

#include "platform/assets/Documents.h"
#include "platform/assets/Fields.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace platform {
namespace {

struct ComponentPair {
    const Component* source;
    Component* copy;
};

// Builds the object tree of `source` under `parent`, its root switched off, and records every pair.
GameObject& CloneStructure(const GameObject& source, Scene& scene, Transform* parent, FieldRemapper& remapper,
                           std::vector<ComponentPair>& pairs, bool isRoot) {
    GameObject& copy = scene.CreateObject(source.name(), parent);
    if (isRoot) copy.SetActive(false);
    copy.SetLayer(source.layer());
    const Transform& from = source.transform();
    Transform& to = copy.transform();
    to.SetLocalPlacement(from);
    remapper.Add(&source, &copy);
    remapper.Add(&from, &to);

    for (const auto& component : source.components()) {
        // The transform came with the new object and is already paired above, so adding it again
        // would duplicate it.
        if (component.get() == &from) continue;
        const ComponentType* type = component->componentType();
        const Component& original = *component;
        // A component that carries no type record is looked up by its dynamic type; typeid sees
        // through the base reference to the real class.
        if (!type) type = ComponentType::Find(std::type_index(typeid(original)));
        // A type that cannot be created costs the copy this one component; the rest of the object
        // and its children are still copied.
        if (!type || !type->create) {
            Log::Error("Cannot copy a component of the unregistered type " + component->TypeName(), &source);
            continue;
        }
        Component& added = copy.AddComponent(*type);
        added.SetEnabledSelf(component->enabledSelf());
        remapper.Add(component.get(), &added);
        pairs.push_back({component.get(), &added});
    }
    // A child gets its own flag only after its components are added. The root above it is still
    // off, so an active child does not come to life yet.
    if (!isRoot) copy.SetActive(source.activeSelf());
    for (const Transform* child : from.children()) {
        CloneStructure(child->gameObject(), scene, &to, remapper, pairs, false);
    }
    return copy;
}

// Needs the remapper complete for all pairs. A type without a copy function leaves its component
// as it was created.
void CopyAllFields(const std::vector<ComponentPair>& pairs, FieldRemapper& remapper) {
    for (const ComponentPair& pair : pairs) {
        const ComponentType* type = pair.copy->componentType();
        if (type && type->copy) type->copy(*pair.source, *pair.copy, remapper);
    }
}

// Returns one switched-off root per source, in the same order; the caller must set each root's
// active state. Sharing one remapper lets a field under one root refer to something under another.
std::vector<GameObject*> CloneAll(const std::vector<const GameObject*>& sources, Transform* parent) {
    Scene& scene = Engine::Current().scene();
    FieldRemapper remapper;
    std::vector<ComponentPair> pairs;
    std::vector<GameObject*> copies;
    for (const GameObject* source : sources) {
        copies.push_back(&CloneStructure(*source, scene, parent, remapper, pairs, true));
    }
    CopyAllFields(pairs, remapper);
    return copies;
}

}  // namespace

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    GameObject& copy = *CloneAll({&original}, parent).front();
    copy.SetActive(original.activeSelf());
    return copy;
}

GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    GameObject& copy = *CloneAll({&original}, parent).front();
    // Placed while still switched off, so code that runs on activation finds the final position.
    copy.transform().SetPositionAndRotation(position, rotation);
    copy.SetActive(original.activeSelf());
    return copy;
}

std::vector<GameObject*> InstantiateScene(const SceneAsset& scene) {
    std::vector<const GameObject*> sources;
    for (GameObject* root : scene.roots())
        sources.push_back(root);
    std::vector<GameObject*> copies = CloneAll(sources, nullptr);
    // Activation waits for a loop of its own: when the first root wakes, the other roots are
    // already built and have their fields.
    for (std::size_t i = 0; i < copies.size(); ++i)
        copies[i]->SetActive(sources[i]->activeSelf());
    return copies;
}

namespace detail {

Component& MatchingComponent(const Component& original, GameObject& copy) {
    // The copy's component of the same type and rank among its object's components of that type.
    const auto& from = original.gameObject().components();
    const std::type_info& type = typeid(original);
    int rank = 0;
    for (const auto& c : from) {
        const Component& candidate = *c;
        if (&candidate == &original) break;
        if (typeid(candidate) == type) ++rank;
    }
    for (const auto& c : copy.components()) {
        Component& candidate = *c;
        // The rank drops only on a type match, because && stops earlier otherwise. For the second
        // of three equal components rank is 1: the first match lowers it to 0, the second is
        // returned.
        if (typeid(candidate) == type && rank-- == 0) return candidate;
    }
    // Only a component of an unregistered type is left out of a copy; asking for it is a programming error.
    Log::Error("The copy of " + original.gameObject().name() + " lacks its " + original.TypeName() +
                   ": register the type with RegisterComponent",
               &copy);
    std::abort();
}

}  // namespace detail
}  // namespace platform
