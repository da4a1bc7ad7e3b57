#pragma once
// Copies of objects: a template (or any object) is copied into the live scene with its components and
// authored fields; references that point inside the copied tree are remapped to the copy, others kept.
// The copy's Awake and OnEnable run after the whole tree is built and its fields are set.

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"

namespace platform {

class SceneAsset;

// Under parent (or at the root), keeping the original's local placement.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
// At a world position and rotation, under parent (or at the root).
GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// The same for a component: copies its object and returns the copy's matching component.
template <class T>
T& Instantiate(const T& original, Transform* parent = nullptr);
template <class T>
T& Instantiate(const T& original, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr);

// Copies every root of a scene asset into the live scene (one remapping across all of them).
std::vector<GameObject*> InstantiateScene(const SceneAsset& scene);

namespace detail {
// The copy of `component` (found at the same place in the copied tree).
Component& MatchingComponent(const Component& original, GameObject& copy);
}  // namespace detail

template <class T>
T& Instantiate(const T& original, Transform* parent) {
    GameObject& copy = Instantiate(original.gameObject(), parent);
    return static_cast<T&>(detail::MatchingComponent(original, copy));
}

template <class T>
T& Instantiate(const T& original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    GameObject& copy = Instantiate(original.gameObject(), position, rotation, parent);
    return static_cast<T&>(detail::MatchingComponent(original, copy));
}

}  // namespace platform
