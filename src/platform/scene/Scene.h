#pragma once
// The objects of one world and the bookkeeping of their lifecycle: who gets per-frame calls, pending
// Starts, routines, and destruction at the end of the frame. A prototype scene holds templates: its
// objects never receive lifecycle calls.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/ComponentRange.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RoutineScheduler.h"

namespace platform {

class Scene {
public:
    enum class Kind { Live, Prototypes };
    explicit Scene(Kind kind = Kind::Live);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    bool isLive() const { return _kind == Kind::Live; }

    // A new active object at the origin, under parent (or at the root).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Marks an object (with everything below it) or a component for destruction at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Whether any object of the scene may be marked for destruction (GameObject::isDestroyRequested):
    // one is marked only while it waits in the list Destroy fills, while it is being destroyed, or
    // until the end of the frame frees it. False: no object is marked.
    bool AnyDestroyPending() const {
        return !_destroyObjects.empty() || !_destroyingObjects.empty() || !_graveyard.empty() || _destroyDepth > 0;
    }
    // Destroys every object now (OnDisable, OnDestroy, freed): used when the scene is unloaded.
    void DestroyAll();
    // The same, but root objects marked to survive scene loads stay as they are.
    void DestroyAllButKept();
    // Marks the root of an object's hierarchy to survive scene loads.
    void KeepOnLoad(GameObject& object);

    const std::vector<Transform*>& roots() const { return _roots; }
    std::size_t objectCount() const { return _objects.size(); }
    // Objects created since the scene was made (never goes down).
    std::uint64_t objectsCreated() const { return _objectsCreated; }

    // Every live component that is a T, in the order they were attached: how an engine system visits
    // "all cameras" or "all particle systems":  for (Camera& camera : scene.ComponentsOf<Camera>()) ...
    template <class T>
    ComponentRange<T> ComponentsOf() const {
        return ComponentRange<T>(Registry(ComponentTypeIdOf<T>(), &detail::IsInstance<T>));
    }

    // The first in hierarchy order (roots in order, each depth-first); inactive ones only when asked.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        if constexpr (std::is_base_of_v<Component, T>) {
            // The registry answers at once when there is at most one candidate.
            T* only = nullptr;
            std::size_t count = 0;
            for (T& candidate : ComponentsOf<T>()) {
                only = &candidate;
                if (++count > 1) break;
            }
            if (count == 0) return nullptr;
            if (count == 1) return includeInactive || only->gameObject().activeInHierarchy() ? only : nullptr;
        }
        for (Transform* root : _roots) {
            if (T* found = root->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        if constexpr (std::is_base_of_v<Component, T>) {
            if (ComponentsOf<T>().begin() == ComponentsOf<T>().end()) return found;
        }
        for (Transform* root : _roots) {
            root->gameObject().CollectInChildren(found, includeInactive);
        }
        return found;
    }
    // The first active root-level or nested object with that name, or nullptr.
    GameObject* Find(std::string_view name) const;

    // Frame steps, in the order the engine runs them. Pending Starts run before the fixed steps too,
    // so a component's first FixedUpdate also comes after its Start.
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunStartsAndUpdate();
    void RunRoutines() { _routines.Tick(); }
    void RunLateUpdate();
    void RunEndOfFrame();

    // Notifications that reach every active component that listens.
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    // Every enabled, active component that overrides the given callbacks (for engine systems).
    template <class F>
    void ForEachListener(ComponentCallback callback, F&& f) const {
        for (Component* c : ListenersOf(callback)) {
            if (c && c->isActiveAndEnabled()) f(*c);
        }
    }

    RoutineScheduler& routines() { return _routines; }
    // Counts placements that changed (a transform, or one above it, moved, turned, scaled or was
    // re-parented): engine systems that cache world placements compare it to know when to look again.
    std::uint64_t transformChanges() const { return _transformChanges; }
    // Watched transforms whose placement changed since the last TakeMovedTransforms: lets the one
    // system that watches (physics) look again only at what moved. Watches are counted.
    void WatchTransform(Transform& transform);
    void UnwatchTransform(Transform& transform);
    // How many watched transforms are waiting for TakeMovedTransforms (at most).
    std::size_t movedTransformCount() const { return _moved.size(); }
    template <class F>
    void TakeMovedTransforms(F&& f) {
        // f may read placements (which can queue nothing new: reading never moves) but not move anything.
        for (Transform* t : _moved) {
            if (!t) continue;
            t->_movedSlot = Transform::kNotMoved;
            f(*t);
        }
        _moved.clear();
    }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void Register(Component& component);
    void Unregister(Component& component);
    void AddToRegistries(Component& component);
    const std::vector<Component*>& Registry(std::uint32_t typeId, detail::InstanceTest test) const;
    const std::vector<std::uint32_t>& RegistriesOf(const Component& component) const;
    void CompactRegistries();
    void SetActiveInHierarchy(GameObject& root, bool parentActive);
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void CallEnable(Component& component);
    void CallDisable(Component& component);
    void UpdateRuns(Component& component);
    void QueueStart(Component& component);
    void DestroyNow(GameObject& object);
    // Room in the lists that destroying, switching and making roots fill for every object of the scene,
    // grown with the object list itself: any number of them may go, switch or become roots in a frame
    // that makes nothing.
    void MakeRoomForObjects();
    void DestroyComponentNow(Component& component);
    void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);
    void AddRoot(Transform& t);
    void RemoveRoot(Transform& t);
    const std::vector<Component*>& ListenersOf(ComponentCallback callback) const;
    void Compact();
    void FreeDestroyed();
    bool IsDead(const GameObject& object) const;

    Kind _kind;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Transform*> _roots;
    // The three per-frame walks: who overrides the method, and beside it whether each one runs now, so the
    // walk reads a dense array of flags and touches only the components it calls. While a walk is under
    // way its arrays never move: components that join wait in `pending` (their slots numbered on from the
    // end of `items`) and are appended when the walk ends, and compaction only blanks the dead (runs 0).
    struct FrameList {
        std::vector<Component*> items;
        std::vector<std::uint8_t> runs;
        std::vector<Component*> pending;
        std::vector<std::uint8_t> pendingRuns;
        int walking = 0;
    };
    enum FrameListIndex { kUpdateList, kLateUpdateList, kFixedUpdateList, kFrameListCount };
    template <class Call>
    void Walk(FrameListIndex which, Call call);
    static void EndWalk(FrameList& list);

    FrameList _frameLists[kFrameListCount];
    std::vector<Component*> _trigger, _visibility, _application;
    std::vector<Component*> _pendingStarts;
    std::vector<ObjRef<GameObject>> _destroyObjects;
    std::vector<ObjRef<Component>> _destroyComponents;
    std::vector<ObjRef<GameObject>> _destroyingObjects;  // being carried out
    std::vector<ObjRef<Component>> _destroyingComponents;
    std::vector<std::unique_ptr<std::vector<GameObject*>>> _changedScratch,
        _subtreeScratch;  // per nesting level
    std::vector<std::pair<GameObject*, bool>> _activationStack;
    std::size_t _activationDepth = 0, _destroyDepth = 0;
    bool _endingFrame = false;  // RunEndOfFrame is carrying out destructions
    std::vector<ObjRef<GameObject>> _keptOnLoad;
    std::vector<std::unique_ptr<GameObject>> _graveyard;  // destroyed this frame, freed at its end
    std::vector<std::unique_ptr<Component>> _componentGraveyard;
    bool _listsNeedCompaction = false;
    // The per-type registries, by class id: made the first time a type is asked for, then kept as
    // components come and go. `memberships` lists, per concrete class id, the registries it joins.
    struct TypeRegistry {
        std::vector<Component*> items;
        bool needsCompaction = false;
    };
    struct Membership {
        std::uint32_t version = 0;
        std::vector<std::uint32_t> registries;
    };
    mutable std::vector<std::unique_ptr<TypeRegistry>> _registries;
    mutable std::vector<detail::InstanceTest> _registryTests;
    mutable std::vector<std::uint32_t> _trackedTypes;
    mutable std::vector<Membership> _memberships;
    mutable std::uint32_t _trackedVersion = 1;
    std::uint64_t _attachCount = 0;
    std::uint64_t _objectsCreated = 0;
    std::uint64_t _transformChanges = 0;
    std::vector<Transform*> _moved;  // watched transforms that changed, null where one stopped being watched
    std::size_t _watchedTransforms = 0;
    RoutineScheduler _routines;
};

}  // namespace platform
