/*
 * Owns the game objects of a scene and decides when their components get Awake, OnEnable, Start,
 * OnDisable and OnDestroy. Components are also held as plain pointers in lists by callback and by
 * type, so that a caller can walk one kind without visiting the objects. Destroy merely queues a
 * request; RunEndOfFrame carries it out, marking components dead and moving objects to a
 * graveyard. FreeDestroyed then compacts the lists before it frees the memory, and that order must
 * hold because the lists do not own what they point at. Callbacks may switch, create or destroy
 * other objects, so the walks use indices, depth counters and one scratch list per nesting level.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cstddef>

#include "platform/core/Log.h"
#include "platform/scene/Behaviour.h"

namespace platform {

Scene::Scene(Kind kind) : _kind(kind) {}

// Teardown runs in the body because its callbacks still need the lists and the routine scheduler,
// which are destroyed only after the body ends.
Scene::~Scene() {
    DestroyAll();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
    GameObject& ref = *object;
    ++_objectsCreated;
    // Taken before the push, so it equals the object's place in _objects. DestroyNow and IsDead
    // depend on this match.
    ref._sceneIndex = _objects.size();
    _objects.push_back(std::move(object));
    if (_objects.size() > _graveyard.capacity()) MakeRoomForObjects();
    AddToRegistries(*ref._transform);
    // A parent from another scene is ignored and the object becomes an active root here. Under a
    // parent of this scene it takes over the parent's state, so it starts inactive below an
    // inactive one.
    if (parent && &parent->gameObject().scene() == this) {
        ref._transform->_parent = parent;
        parent->_children.push_back(ref._transform);
        ref._activeInHierarchy = parent->gameObject().activeInHierarchy();
    } else {
        _roots.push_back(ref._transform);
        ref._activeInHierarchy = true;
    }
    return ref;
}

void Scene::MakeRoomForObjects() {
    // An object made by a callback of a switch or a destruction leaves the lists being walked as they
    // are: they get their room at the next object made outside one, or as the frame ends.
    if (_activationDepth > 0 || _destroyDepth > 0 || _endingFrame) return;
    // All lists follow the capacity of _objects, not its size, so they are resized about as rarely
    // as it is. With a capacity of 128 they get room for 128, which suffices because an object is
    // queued, buried or stacked at most once at a time.
    const std::size_t room = _objects.capacity();
    _graveyard.reserve(room);
    _roots.reserve(room);
    _destroyObjects.reserve(room);
    _destroyingObjects.reserve(room);
    _activationStack.reserve(room);
    for (auto* scratch : {&_subtreeScratch, &_changedScratch}) {
        // Only the list of the outermost level gets room here; those for nested callbacks grow as
        // they are used.
        if (scratch->empty()) scratch->push_back(std::make_unique<std::vector<GameObject*>>());
        (*scratch)[0]->reserve(room);
    }
}

// Linear search that returns null when nothing matches. Objects waiting for destruction are passed
// over though they are still in the list. With duplicate names the result need not be the oldest,
// since DestroyNow fills gaps with the last object.
GameObject* Scene::Find(std::string_view name) const {
    for (const auto& object : _objects) {
        if (object->_activeInHierarchy && !object->_destroyRequested && object->name() == name)
            return object.get();
    }
    return nullptr;
}

void Scene::AddRoot(Transform& t) {
    _roots.push_back(&t);
}

void Scene::RemoveRoot(Transform& t) {
    // Looked for from both ends at once: what goes is mostly near one of them (a whole scene destroyed
    // from its last root, objects made last going first, roots parented in the order they were made),
    // so many roots going do not each search the whole list.
    std::size_t front = 0, back = _roots.size();
    // With five roots and the wanted one at index 3, the loop tests 0, 4, 1 and then 3. The order
    // of the remaining roots is kept, and a transform that is not in the list changes nothing.
    while (front < back) {
        if (_roots[front] == &t) {
            _roots.erase(_roots.begin() + static_cast<std::ptrdiff_t>(front));
            return;
        }
        if (_roots[--back] == &t) {
            _roots.erase(_roots.begin() + static_cast<std::ptrdiff_t>(back));
            return;
        }
        ++front;
    }
}

// ---- per-frame lists -------------------------------------------------------------------------

void Scene::Register(Component& c) {
    const std::uint32_t flags = c._callbacks;
    const std::uint32_t frameFlags[kFrameListCount] = {kCallbackUpdate, kCallbackLateUpdate,
                                                       kCallbackFixedUpdate};
    for (int k = 0; k < kFrameListCount; ++k) {
        if (!(flags & frameFlags[k])) continue;
        FrameList& list = _frameLists[k];
        // Slots number items and pending as one sequence: with 5 items and 2 pending, the next
        // component gets slot 7 and its flag is pendingRuns[2]. Outside a walk pending has to be
        // empty, or the slot would not match the place in items.
        c._frameSlots[k] = static_cast<std::uint32_t>(list.items.size() + list.pending.size());
        // Pushing to items during a walk could move the storage under the walker, so newcomers
        // wait in pending.
        if (list.walking) {
            list.pending.push_back(&c);
            list.pendingRuns.push_back(0);
        } else {
            list.items.push_back(&c);
            // Starts at 0; UpdateRuns sets it once the component is enabled and started.
            list.runs.push_back(0);
        }
    }
    if (flags & kCallbackTrigger) _trigger.push_back(&c);
    if (flags & kCallbackVisibility) _visibility.push_back(&c);
    if (flags & kCallbackApplication) _application.push_back(&c);
}

void Scene::Unregister(Component& c) {
    if (c._dead) return;
    // Set before UpdateRuns, which then computes 0 for the frame lists, so the component gets no
    // more frame calls even though its pointer stays in the lists until Compact.
    c._dead = true;
    UpdateRuns(c);
    for (std::uint32_t id : RegistriesOf(c))
        _registries[id]->needsCompaction = true;
    _listsNeedCompaction = true;
}

void Scene::WatchTransform(Transform& t) {
    // Watchers are counted per transform, and only the first one adds to _watchedTransforms. When
    // the ninth watched transform exceeds room for 8, room for 18 is reserved.
    if (t._watchers++ > 0) return;
    // Room for every watched transform to move in one frame, made as they come to be watched (a pool's
    // warm-up, say) instead of in the first frame that moves that many.
    if (++_watchedTransforms > _moved.capacity()) _moved.reserve(2 * _watchedTransforms);
}

void Scene::UnwatchTransform(Transform& t) {
    if (t._watchers == 0 || --t._watchers > 0) return;
    --_watchedTransforms;
    if (t._movedSlot != Transform::kNotMoved) {
        // Blanked, not erased, because the other moved transforms remember their own index in
        // _moved. Code that walks _moved must therefore skip nulls.
        _moved[t._movedSlot] = nullptr;
        t._movedSlot = Transform::kNotMoved;
    }
}

// ---- per-type registries ---------------------------------------------------------------------

void Scene::AddToRegistries(Component& c) {
    // Rises with each attachment, so appending keeps a registry in attachment order and Registry
    // can restore that order when it builds one late.
    c._sequence = ++_attachCount;
    const auto& rows = detail::g_typeRelations.rows;
    if (c._typeId != 0 && (c._typeId >= rows.size() || rows[c._typeId].empty()))
        detail::MakeRelationRow(c._typeId);
    for (std::uint32_t id : RegistriesOf(c))
        _registries[id]->items.push_back(&c);
}

const std::vector<std::uint32_t>& Scene::RegistriesOf(const Component& c) const {
    const std::uint32_t concrete = c._typeId;
    if (_memberships.size() <= concrete) _memberships.resize(concrete + 1);
    Membership& membership = _memberships[concrete];
    // The list is cached per concrete type and rebuilt when another type has become tracked since.
    // For type id 0 it is worked out anew on each call. The returned reference points into the
    // cache, which a later call may refill or move, so it should be used at once.
    if (membership.version != _trackedVersion || concrete == 0) {
        membership.registries.clear();
        for (std::uint32_t id : _trackedTypes) {
            if (detail::IsA(c, concrete, id, _registryTests[id])) membership.registries.push_back(id);
        }
        membership.version = _trackedVersion;
    }
    return membership.registries;
}

// The first request for a type scans all objects; from then on AddToRegistries keeps the list up
// to date. The list may hold dead components until the next Compact, so callers have to check for
// them.
const std::vector<Component*>& Scene::Registry(std::uint32_t typeId, detail::InstanceTest test) const {
    if (_registries.size() <= typeId) {
        _registries.resize(typeId + 1);
        _registryTests.resize(typeId + 1, nullptr);
    }
    if (const auto& existing = _registries[typeId]) return existing->items;
    // First asked for: gather what is there already, in the order it was attached.
    auto registry = std::make_unique<TypeRegistry>();
    for (const auto& object : _objects) {
        for (const auto& c : object->_components) {
            if (!c->_dead && detail::IsA(*c, c->_typeId, typeId, test)) registry->items.push_back(c.get());
        }
    }
    // The scan follows _objects, whose order changes when DestroyNow fills a gap with the last
    // object, hence the sort by attachment number.
    std::sort(registry->items.begin(), registry->items.end(),
              [](const Component* a, const Component* b) { return a->_sequence < b->_sequence; });
    _registryTests[typeId] = test;
    _trackedTypes.push_back(typeId);
    // Makes cached memberships stale. Without it, components of a type already looked up would not
    // be added to the new registry.
    ++_trackedVersion;
    _registries[typeId] = std::move(registry);
    return _registries[typeId]->items;
}

void Scene::CompactRegistries() {
    for (std::uint32_t id : _trackedTypes) {
        TypeRegistry& registry = *_registries[id];
        if (!registry.needsCompaction) continue;
        auto& items = registry.items;
        items.erase(std::remove_if(items.begin(), items.end(), [](const Component* c) { return c->_dead; }),
                    items.end());
        registry.needsCompaction = false;
    }
}

// For the frame callbacks this gives items only: components registered during a walk are missing
// until they leave pending, and entries blanked by Compact are null.
const std::vector<Component*>& Scene::ListenersOf(ComponentCallback callback) const {
    switch (callback) {
        case kCallbackUpdate:
            return _frameLists[kUpdateList].items;
        case kCallbackLateUpdate:
            return _frameLists[kLateUpdateList].items;
        case kCallbackFixedUpdate:
            return _frameLists[kFixedUpdateList].items;
        case kCallbackTrigger:
            return _trigger;
        case kCallbackVisibility:
            return _visibility;
        case kCallbackApplication:
            return _application;
    }
    return _trigger;
}

void Scene::Compact() {
    if (!_listsNeedCompaction) return;
    CompactRegistries();
    const auto dead = [](const Component* c) { return c->_dead; };
    for (auto* list : {&_trigger, &_visibility, &_application, &_pendingStarts}) {
        list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
    }
    bool deferred = false;
    for (int k = 0; k < kFrameListCount; ++k) {
        FrameList& list = _frameLists[k];
        if (list.walking) {
            // Mid-walk (a scene unloaded from an Update): the walked arrays stay where they are; the dead
            // are blanked (their runs flag is already 0) and removed by a later compaction.
            for (Component*& c : list.items) {
                if (c && c->_dead) c = nullptr;
            }
            std::size_t kept = 0;
            for (std::size_t i = 0; i < list.pending.size(); ++i) {
                Component* c = list.pending[i];
                if (c->_dead) continue;
                list.pending[kept] = c;
                list.pendingRuns[kept] = list.pendingRuns[i];
                // Pending is not being walked, so it can close its gaps. With 4 items and a dead
                // first pending entry, the second moves from slot 5 to slot 4.
                c->_frameSlots[k] = static_cast<std::uint32_t>(list.items.size() + kept);
                ++kept;
            }
            list.pending.resize(kept);
            list.pendingRuns.resize(kept);
            deferred = true;
            continue;
        }
        // Packs the survivors towards the front in their old order. Items A, null, C with flags 1,
        // 0, 1 become A, C with 1, 1, and C's slot goes from 2 to 1. Flag and slot must move along
        // with the pointer, or UpdateRuns would write another component's flag.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list.items.size(); ++i) {
            Component* c = list.items[i];
            if (!c || c->_dead) continue;
            list.items[kept] = c;
            list.runs[kept] = list.runs[i];
            c->_frameSlots[k] = static_cast<std::uint32_t>(kept);
            ++kept;
        }
        list.items.resize(kept);
        list.runs.resize(kept);
    }
    // Stays set if a list was being walked, so that a later call removes the blanked entries.
    _listsNeedCompaction = deferred;
}

// ---- activation ------------------------------------------------------------------------------

void Scene::UpdateRuns(Component& c) {
    // The single place where the run flags are derived. It has to be called after any change to
    // the enabled, started, dead or skipped state, since the lists hold copies.
    c._runs = c._activeAndEnabled && c._started && !c._dead;
    const std::uint32_t frameFlags[kFrameListCount] = {kCallbackUpdate, kCallbackLateUpdate,
                                                       kCallbackFixedUpdate};
    for (int k = 0; k < kFrameListCount; ++k) {
        const std::uint32_t slot = c._frameSlots[k];
        if (slot == Component::kNoSlot) continue;
        FrameList& list = _frameLists[k];
        // _skippedCalls can turn off one kind of frame call while the others go on.
        const std::uint8_t runs = c._runs && !(c._skippedCalls & frameFlags[k]) ? 1 : 0;
        if (slot < list.runs.size()) {
            list.runs[slot] = runs;
        } else {
            list.pendingRuns[slot - list.runs.size()] = runs;
        }
    }
}

void Scene::QueueStart(Component& c) {
    // A component switched off and on again before its Start is still queued, and must not be
    // queued twice.
    if (c._started || c._startQueued) return;
    c._startQueued = true;
    _pendingStarts.push_back(&c);
}

void Scene::CallEnable(Component& c) {
    if (c._activeAndEnabled || c._dead) return;
    // State, run flags and the Start request are settled before the callback, so OnEnable may
    // disable the component again. On a first enable the frame calls still wait for Start.
    c._activeAndEnabled = true;
    UpdateRuns(c);
    QueueStart(c);
    c.OnEnable();
}

void Scene::CallDisable(Component& c) {
    // Lets callers disable without checking first, and ends the recursion if OnDisable leads back
    // here. A queued Start is not withdrawn; RunPendingStarts drops it.
    if (!c._activeAndEnabled) return;
    c._activeAndEnabled = false;
    UpdateRuns(c);
    c.OnDisable();
}

void Scene::SetActiveInHierarchy(GameObject& root, bool parentActive) {
    // Settle every flag of the subtree first, then call the components, each only if its object
    // is still in the new state (a callback may switch things again).
    // Scratch lists kept for their storage: the walk's stack is free again before any callback, the list
    // of changed objects is one per nesting level (a callback may switch another object).
    if (_activationDepth == _changedScratch.size())
        _changedScratch.push_back(std::make_unique<std::vector<GameObject*>>());
    // The reference survives growth of _changedScratch in a nested call, because the vector it
    // names is held by pointer.
    std::vector<GameObject*>& changed = *_changedScratch[_activationDepth];
    changed.clear();
    const bool becomesActive = parentActive && root._activeSelf;
    auto& stack = _activationStack;
    stack.clear();
    stack.emplace_back(&root, parentActive);
    while (!stack.empty()) {
        auto [object, parentOn] = stack.back();
        stack.pop_back();
        const bool on = parentOn && object->_activeSelf;
        // An object whose state does not change cannot change its descendants either, so its whole
        // branch is skipped. A child switched off by itself stops the walk this way when its
        // parent comes on.
        if (on == object->_activeInHierarchy) continue;
        object->_activeInHierarchy = on;
        changed.push_back(object);
        const auto& children = object->_transform->_children;
        // Pushed in reverse so that the first child is popped first: parents come before children,
        // and siblings keep their order.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.emplace_back(&(*it)->gameObject(), on);
    }
    // In a scene that is not live only the flags change; no component is called.
    if (!isLive()) return;
    ++_activationDepth;
    for (GameObject* object : changed) {
        if (object->_activeInHierarchy != becomesActive) continue;
        if (becomesActive) {
            Activate(*object);
        } else {
            Deactivate(*object);
        }
    }
    --_activationDepth;
}

void Scene::Activate(GameObject& object) {
    // Components added by a callback lie beyond this count and are not visited here. The second
    // bound in the loop covers a list that has become shorter.
    const std::size_t count = object._components.size();
    for (std::size_t i = 0; i < count && i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        if (c._dead) continue;
        // Awake comes once, and also for a disabled component; OnEnable needs _enabled as well.
        if (!c._awoken) {
            c._awoken = true;
            c.Awake();
        }
        // Awake may have switched the object off, in which case the remaining components wait for
        // the next activation.
        if (!object._activeInHierarchy) return;
        if (c._enabled) CallEnable(c);
    }
}

void Scene::Deactivate(GameObject& object) {
    const std::size_t count = object._components.size();
    for (std::size_t i = 0; i < count && i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        CallDisable(c);
        // Done even if CallDisable returned early, because disabling a component does not stop its
        // routines and a disabled behaviour can still have some running.
        if (auto* behaviour = ComponentCast<Behaviour>(&c)) _routines.StopAll(*behaviour);
    }
}

// ---- frame steps -----------------------------------------------------------------------------

void Scene::RunPendingStarts() {
    // The size is read again each time: a Start that enables another component appends it, and
    // that one is started in this same pass.
    for (std::size_t i = 0; i < _pendingStarts.size(); ++i) {
        Component* c = _pendingStarts[i];
        // Cleared before the checks, so a component that was disabled in the meantime can be
        // queued again by its next enable.
        c->_startQueued = false;
        if (c->_dead || c->_started || !c->_activeAndEnabled) continue;
        // Set before the call, so a disable and enable inside Start does not queue a second one.
        c->_started = true;
        UpdateRuns(*c);
        c->Start();
    }
    _pendingStarts.clear();
}

void Scene::SendApplicationPause(bool paused) {
    // Walked by index because a callback may register further listeners and move the list's
    // storage.
    for (std::size_t i = 0; i < _application.size(); ++i) {
        Component* c = _application[i];
        if (c->_activeAndEnabled) c->OnApplicationPause(paused);
    }
}

void Scene::SendApplicationQuit() {
    for (std::size_t i = 0; i < _application.size(); ++i) {
        Component* c = _application[i];
        if (c->_activeAndEnabled) c->OnApplicationQuit();
    }
}

// ---- destruction -----------------------------------------------------------------------------

void Scene::Destroy(GameObject& object) {
    if (object._destroyRequested) return;
    // The request alone changes no activity: the object keeps getting its calls until
    // RunEndOfFrame.
    object._destroyRequested = true;
    _destroyObjects.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
    // Refused because activation, CollectSubtree and DestroyNow all reach an object through its
    // transform.
    if (ComponentCast<Transform>(&component)) {
        Log::Error("Cannot destroy a Transform; destroy its object instead", &component);
        return;
    }
    if (component._destroyRequested) return;
    component._destroyRequested = true;
    _destroyComponents.emplace_back(&component);
}

// Lists a parent before its children, which is the order in which DestroyNow calls them.
void Scene::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object._transform->_children)
        CollectSubtree(child->gameObject(), out);
}

// Works in passes over the whole subtree: switch off, call OnDestroy, detach, unregister, bury.
// OnDestroy therefore runs while all objects of the subtree still exist, and nothing is freed
// until FreeDestroyed.
void Scene::DestroyNow(GameObject& root) {
    if (_destroyDepth == _subtreeScratch.size())
        _subtreeScratch.push_back(std::make_unique<std::vector<GameObject*>>());
    std::vector<GameObject*>& subtree = *_subtreeScratch[_destroyDepth];
    subtree.clear();
    CollectSubtree(root, subtree);
    ++_destroyDepth;  // callbacks below might destroy more at once (an unload): they get their own list
    for (GameObject* object : subtree) {
        object->_destroyRequested = true;
        // An object that is already inactive was switched off earlier and gets no second
        // Deactivate.
        if (!object->_activeInHierarchy) continue;
        object->_activeInHierarchy = false;
        if (isLive()) Deactivate(*object);
    }
    if (isLive()) {
        for (GameObject* object : subtree) {
            for (std::size_t i = 0; i < object->_components.size(); ++i) {
                Component& c = *object->_components[i];
                // A component that was never awake gets no OnDestroy.
                if (c._awoken && !c._dead) c.OnDestroy();
            }
        }
    }
    // A callback above may have moved the root; detach it from wherever it is now.
    root._transform->RemoveFromParentList();
    root._transform->_parent = nullptr;
    for (GameObject* object : subtree) {
        for (auto& c : object->_components)
            Unregister(*c);
    }
    for (GameObject* object : subtree) {
        // Read afresh for each object, since an earlier removal may have moved it. Removing index
        // 1 of five puts the object from index 4 there and updates its index, which avoids
        // shifting the rest.
        const std::size_t index = object->_sceneIndex;
        _graveyard.push_back(std::move(_objects[index]));
        if (index + 1 != _objects.size()) {
            _objects[index] = std::move(_objects.back());
            _objects[index]->_sceneIndex = index;
        }
        _objects.pop_back();
    }
    --_destroyDepth;
}

void Scene::FreeDestroyed() {
    Compact();  // before freeing: the lists must not point at freed components
    _componentGraveyard.clear();
    _graveyard.clear();
}

void Scene::DestroyComponentNow(Component& c) {
    // Same order as for a whole object: disable, stop routines, OnDestroy, unregister. The
    // component then goes to its own graveyard, because the lists still point at it until Compact.
    GameObject& object = *c._gameObject;
    if (isLive()) {
        CallDisable(c);
        if (auto* behaviour = ComponentCast<Behaviour>(&c)) _routines.StopAll(*behaviour);
        if (c._awoken && !c._dead) c.OnDestroy();
    }
    Unregister(c);
    auto& components = object._components;
    auto it =
        std::find_if(components.begin(), components.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != components.end()) {
        _componentGraveyard.push_back(std::move(*it));
        components.erase(it);
        object.RecountComponentBits();
    }
}

void Scene::RunEndOfFrame() {
    if (_objects.size() > _graveyard.capacity()) MakeRoomForObjects();
    _endingFrame = true;
    // Callbacks may request more destruction, so the loop goes on until both queues stay empty.
    // Because of the swap, new requests land in the other list and not in the one being walked.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        // Swapped with kept lists, so that neither side gives its storage away.
        std::swap(_destroyComponents, _destroyingComponents);
        for (auto& ref : _destroyingComponents) {
            if (Component* c = ref.get(); c && !c->_dead) DestroyComponentNow(*c);
        }
        _destroyingComponents.clear();
        std::swap(_destroyObjects, _destroyingObjects);
        for (auto& ref : _destroyingObjects) {
            // If a parent and its child are both queued, destroying the parent takes the child
            // along, and IsDead then skips the child's own request.
            if (GameObject* o = ref.get(); o && !IsDead(*o)) DestroyNow(*o);
        }
        _destroyingObjects.clear();
    }
    _endingFrame = false;
    FreeDestroyed();
}

bool Scene::IsDead(const GameObject& object) const {
    // A buried object keeps its old index, but that place is now past the end or holds another
    // object. The test reads the object itself, so it works only until FreeDestroyed.
    return object._sceneIndex >= _objects.size() || _objects[object._sceneIndex].get() != &object;
}

void Scene::KeepOnLoad(GameObject& object) {
    // DestroyAllButKept decides by root, so keeping any object keeps the whole tree it is in.
    // Asking twice adds one entry.
    Transform* root = &object.transform();
    while (root->parent())
        root = root->parent();
    for (const auto& kept : _keptOnLoad) {
        if (kept.get() == &root->gameObject()) return;
    }
    _keptOnLoad.emplace_back(&root->gameObject());
}

void Scene::DestroyAllButKept() {
    std::erase_if(_keptOnLoad, [](const ObjRef<GameObject>& kept) { return !kept; });
    // Collected first because DestroyNow removes entries from _roots, which would upset a walk
    // over it.
    std::vector<Transform*> doomed;
    for (Transform* root : _roots) {
        const bool kept = std::any_of(_keptOnLoad.begin(), _keptOnLoad.end(),
                                      [&](const auto& k) { return k.get() == &root->gameObject(); });
        if (!kept) doomed.push_back(root);
    }
    // From the last, as DestroyAll does.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        DestroyNow((*it)->gameObject());
    FreeDestroyed();
}

void Scene::DestroyAll() {
    // Roots from the last, so that what was created first goes last, as an unload would do.
    while (!_roots.empty()) {
        // Taken from the list anew each round, so roots created by callbacks during the teardown
        // are destroyed too.
        GameObject& root = _roots.back()->gameObject();
        DestroyNow(root);
    }
    // Requests still queued refer to objects that are already gone, so they are dropped and not
    // carried out.
    _destroyObjects.clear();
    _destroyComponents.clear();
    FreeDestroyed();
    _pendingStarts.clear();
}

}  // namespace platform
