#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/physics/Collider.h"
#include "platform/physics/CollisionTests.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return (static_cast<std::uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
}

bool DestroyRequested(const GameObject& object) {
    // Objects above this one are of the same scene: with no destruction pending there, none is marked,
    // and the look up the parents (a bone's are many) is not needed.
    if (!object.scene().AnyDestroyPending()) return false;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (t->gameObject().isDestroyRequested()) return true;
    }
    return false;
}

// Still enabled on an active object that is not about to be destroyed.
bool TakesPart(const ObjRef<Collider>& ref) {
    const Collider* collider = ref.get();
    return collider && collider->isActiveAndEnabled() && !DestroyRequested(collider->gameObject());
}

bool RayHitsBox(const Aabb& box, const Vector3& origin, const Vector3& inverseDirection, float maxDistance) {
    float enter = 0.0f, leave = maxDistance;
    for (int i = 0; i < 3; ++i) {
        float t1 = (box.min[i] - origin[i]) * inverseDirection[i];
        float t2 = (box.max[i] - origin[i]) * inverseDirection[i];
        if (std::isnan(t1) || std::isnan(t2)) {  // parallel to this slab and on its edge
            if (origin[i] < box.min[i] || origin[i] > box.max[i]) return false;
            continue;
        }
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    return true;
}

const Transform* WalkToRoot(const Transform& transform) {
    const Transform* t = &transform;
    while (const Transform* parent = t->parent())
        t = parent;
    return t;
}

float BoxDistanceSquared(const Aabb& box, const Vector3& point) {
    const Vector3 nearest = glm::clamp(point, box.min, box.max);
    const Vector3 d = point - nearest;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

}  // namespace

PhysicsWorld::PhysicsWorld() = default;

PhysicsWorld::~PhysicsWorld() {
    for (Entry& entry : _entries)
        entry.collider->_world = nullptr;
    for (Rigidbody* body : _bodies) {
        body->_world = nullptr;
        body->_moving = false;
    }
}

// ---- membership ------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& collider) {
    if (collider._world == this) return;
    if (collider._world) collider._world->Remove(collider);
    if (++_nextContactId == 0) ++_nextContactId;
    Entry entry;
    entry.collider = &collider;
    entry.contactId = _nextContactId;
    collider._world = this;
    collider._worldIndex = static_cast<std::uint32_t>(_entries.size());
    _entries.push_back(entry);
    _placements.push_back(Placement{.transform = &collider.transform(),
                                    .layer = static_cast<std::uint8_t>(collider.gameObject().layer())});
    _shapings.emplace_back();
    _boxes.emplace_back();
    _triggers.push_back(collider.isTrigger() ? 1 : 0);
    _scene = &collider.gameObject().scene();
    _scene->WatchTransform(collider.transform());
    _unplaced.push_back(&collider);
    // The tables by entry grow now, as the collider joins, rather than in the later step that places it.
    _queryGrid.Reserve(static_cast<std::uint32_t>(_entries.size()));
    _broadPhase.Reserve(_entries.size());
    if (_entries.size() > _roomFor) MakeRoom(2 * _entries.size());
}

void PhysicsWorld::MakeRoom(std::size_t count) {
    // The lists that a step or a query fills take their room here, from the number of colliders (a
    // level's warm-up makes its crowd up front), rather than the first time play reaches a new high.
    // Each still grows when it must: a pile of colliders can make more pairs than there are colliders.
    _roomFor = count;
    _overlaps.reserve(count);
    _sizes.reserve(count);
    _candidates.reserve(count);
    _found.reserve(count);
    _startedInOrder.reserve(count);
    _started.reserve(count);
    _contacts.reserve(count);
    _nextContacts.reserve(count);
    _queryGrid.MakeRoom(count);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider._world != this) return;
    const std::size_t index = collider._worldIndex;
    if (!_shapings[index].placed) {
        const auto it = std::find(_unplaced.begin(), _unplaced.end(), &collider);
        if (it != _unplaced.end()) {
            *it = _unplaced.back();
            _unplaced.pop_back();
        }
    }
    collider.gameObject().scene().UnwatchTransform(collider.transform());
    const std::size_t last = _entries.size() - 1;
    if (index != last) {
        _entries[index] = _entries[last];
        _placements[index] = _placements[last];
        _shapings[index] = _shapings[last];
        _boxes[index] = _boxes[last];
        _triggers[index] = _triggers[last];
        _entries[index].collider->_worldIndex = static_cast<std::uint32_t>(index);
    }
    _queryGrid.Remove(static_cast<std::uint32_t>(index));
    if (index != last) _queryGrid.Move(static_cast<std::uint32_t>(last), static_cast<std::uint32_t>(index));
    _entries.pop_back();
    _placements.pop_back();
    _shapings.pop_back();
    _boxes.pop_back();
    _triggers.pop_back();
    collider._world = nullptr;
}

void PhysicsWorld::Invalidate(Collider& collider) {
    if (collider._world != this) return;
    Shaping& shaping = _shapings[collider._worldIndex];
    if (!shaping.placed) return;  // waiting already
    shaping.placed = false;
    _placements[collider._worldIndex].linearVersion = 0;
    _unplaced.push_back(&collider);
}

void PhysicsWorld::LayerChanged(Collider& collider) {
    if (collider._world == this)
        _placements[collider._worldIndex].layer = static_cast<std::uint8_t>(collider.gameObject().layer());
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body._world == this) return;
    if (body._world) body._world->Remove(body);
    body._world = this;
    body._worldIndex = _bodies.size();
    _bodies.push_back(&body);
    BodyKindChanged(body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (body._world != this) return;
    if (body._moving) SetMoving(body, false);
    const std::size_t index = body._worldIndex;
    _bodies[index] = _bodies.back();
    _bodies[index]->_worldIndex = index;
    _bodies.pop_back();
    body._world = nullptr;
}

void PhysicsWorld::BodyKindChanged(Rigidbody& body) {
    if (body._world == this && body._moving == body._isKinematic) SetMoving(body, !body._isKinematic);
}

// Only dynamic bodies are visited by the step; kinematic ones follow their transforms.
void PhysicsWorld::SetMoving(Rigidbody& body, bool moving) {
    if (moving) {
        body._movingIndex = _moving.size();
        _moving.push_back(&body);
    } else {
        const std::size_t index = body._movingIndex;
        _moving[index] = _moving.back();
        _moving[index]->_movingIndex = index;
        _moving.pop_back();
    }
    body._moving = moving;
}

void PhysicsWorld::BeforeSceneUnload() {
    _contacts.clear();
}

// ---- placement -------------------------------------------------------------------------------

inline void PhysicsWorld::Place(std::size_t index) {
    // Runs for every collider when most of them moved: a collider whose object only moved is done
    // from its placement alone, without a look at its entry or the collider itself (its shape and
    // trigger flag change only through Invalidate).
    Placement& placement = _placements[index];
    const Transform& transform = *placement.transform;
    const Matrix4x4& matrix = transform.localToWorldMatrix();
    // Never 0 for a transform, so an entry waiting to be shaped (0) never passes for placed.
    if (transform.linearVersion() != placement.linearVersion) [[unlikely]] {
        Reshape(index, matrix);
    } else {
        // Turned and scaled as before: the shape keeps its axes and sizes, and at most moves.
        if (std::memcmp(&matrix[3], &placement.translation, sizeof(Vector3)) == 0) return;
        placement.translation = Vector3(matrix[3]);
        placement.center = Collider::CenterIn(matrix, placement.localCenter);
    }
    _boxes[index] = Aabb{placement.center - placement.reach, placement.center + placement.reach};
    _queryGrid.Update(static_cast<std::uint32_t>(index), _boxes[index]);
}

void PhysicsWorld::Reshape(std::size_t index, const Matrix4x4& matrix) {
    // The placement (centre and reach) is made afresh from the matrix, which gives the same as before
    // when the version moved on with the first three columns unchanged. The reach of a sphere or a
    // capsule takes less than its whole shape (no axis, or one): the rest waits for a test that asks
    // for it (see ShapeOf). A box's reach takes the whole shape, so that is kept at once.
    Shaping& shaping = _shapings[index];
    Placement& placement = _placements[index];
    if (!shaping.placed) {
        const Collider& collider = *_entries[index].collider;
        _triggers[index] = collider.isTrigger() ? 1 : 0;
        shaping.local = collider.localShape();
        shaping.placed = true;
        placement.localCenter = shaping.local.center;
    }
    placement.linearVersion = placement.transform->linearVersion();
    placement.translation = Vector3(matrix[3]);
    placement.center = Collider::CenterIn(matrix, placement.localCenter);  // as In makes it
    if (shaping.local.kind == ShapeKind::Box) {
        WorldShape& shape = _entries[index].shape;
        shape = shaping.local.In(matrix);
        shaping.shapeMade = true;
        placement.reach = CollisionTests::Reach(shape);
    } else {
        shaping.shapeMade = false;
        placement.reach = shaping.local.ReachIn(matrix);
    }
}

void PhysicsWorld::RebuildQueryGrid() {
    // Cells twice the typical box, as in the broad phase: most colliders then sit in one to eight.
    _queryGridSizedFor = _entries.size();
    float cellSize = 1.0f;
    if (!_boxes.empty()) {
        _sizes.clear();
        for (const Aabb& box : _boxes) {
            const Vector3 size = box.max - box.min;
            const float largest = std::max({size.x, size.y, size.z});
            _sizes.push_back(std::isfinite(largest) ? largest : 0.0f);
        }
        const auto middle = _sizes.begin() + static_cast<std::ptrdiff_t>(_sizes.size() / 2);
        std::nth_element(_sizes.begin(), middle, _sizes.end());
        cellSize = std::max(*middle * 2.0f, 1e-2f);
    }
    _queryGrid.Reset(cellSize);
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_shapings[i].placed) _queryGrid.Update(static_cast<std::uint32_t>(i), _boxes[i]);
    }
}

void PhysicsWorld::Sync() {
    // Only what was added, reshaped or moved since the last look.
    for (Collider* collider : _unplaced)
        Place(collider->_worldIndex);
    _unplaced.clear();
    if (!_scene) return;
    if (_scene->movedTransformCount() * 2 >= _entries.size()) {
        // Most of them moved (a wave on the march): one pass over every collider in the world's own
        // order reads far less memory than finding each collider from its transform. Place skips
        // whatever did not move.
        // The transforms lie all over memory: each is fetched a few colliders ahead of its turn.
        constexpr std::size_t kAhead = 4;
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (i + kAhead < count) {
                const char* ahead = reinterpret_cast<const char*>(_placements[i + kAhead].transform);
                for (std::size_t line = 0; line < sizeof(Transform); line += 64)
                    __builtin_prefetch(ahead + line);
            }
            Place(i);
        }
        _scene->TakeMovedTransforms([](const Transform&) {});
    } else {
        _scene->TakeMovedTransforms([this](const Transform& t) {
            for (const auto& component : t.gameObject().components()) {
                const Collider* collider = ComponentCast<Collider>(component.get());
                if (collider && collider->_world == this) Place(collider->_worldIndex);
            }
        });
    }
    // The cells are sized again whenever the crowd has doubled or shrunk to a quarter.
    const std::size_t count = _entries.size();
    if ((count >= 16 && count >= _queryGridSizedFor * 2) || count * 4 < _queryGridSizedFor) RebuildQueryGrid();
}

Rigidbody* PhysicsWorld::BodyOf(std::size_t index) {
    Entry& entry = _entries[index];
    if (entry.bodyStamp != _stamp) {
        entry.body = entry.collider->attachedRigidbody();
        entry.bodyStamp = _stamp;
    }
    return entry.body;
}

// A transform's linear version moves on whenever it or one above it goes to another parent (its first
// three columns are then made afresh), so a root found at the version the transform still has is its
// root now: a charge that only flies keeps its version and is not looked up again. Asked for just
// after a Sync, when the colliders' transforms are up to date and answer at once.
const Transform* PhysicsWorld::RootOf(std::size_t index) {
    Entry& entry = _entries[index];
    const Transform& transform = *_placements[index].transform;
    const std::uint32_t version = transform.linearVersion();
    if (entry.rootVersion != version) {
        entry.root = WalkToRoot(transform);
        entry.rootVersion = version;
    }
    return entry.root;
}

// ---- the step --------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float step) {
    if (++_stamp == 0) {
        for (Entry& entry : _entries)
            entry.bodyStamp = 0;
        _stamp = 1;
    }
    for (std::size_t i = 0; i < _moving.size(); ++i)
        _moving[i]->Integrate(step, _gravity);
    Sync();
    FindContacts();
}

namespace {

// The lists of a step keep room for more than they last held, so that a crowd that grows a little (a
// wave coming in, bodies falling) finds the room there: a list grows to twice its count once that count
// has more than two thirds of the room.
template <class List>
void KeepRoom(List& list, std::size_t count) {
    if (2 * list.capacity() < 3 * count || list.capacity() < 64) list.reserve(std::max<std::size_t>(64, 2 * count));
}

}  // namespace

void PhysicsWorld::FindContacts() {
    _broadPhase.FindPairs(_queryGrid, _boxes, _triggers, _candidates);
    KeepRoom(_candidates, _candidates.size());
    if (_found.capacity() < _candidates.size()) _found.reserve(2 * _candidates.size());
    _found.clear();
    for (const auto& [a, b] : _candidates) {
        if (!CollisionTests::Overlap(ShapeOf(a), ShapeOf(b))) continue;
        // Parts of one body never touch each other; they can only be parts of one when they share a
        // root, and looking up the hierarchy for a body costs far more than looking for the root.
        if (!_bodies.empty() && RootOf(a) == RootOf(b)) {
            Rigidbody* bodyA = BodyOf(a);
            if (bodyA && bodyA == BodyOf(b)) continue;
        }
        _found.push_back({PairKey(_entries[a].contactId, _entries[b].contactId), a, b});
    }
    std::sort(_found.begin(), _found.end(), [](const Contact& x, const Contact& y) { return x.key < y.key; });

    // New pairs: overlapping now, not after the last step. They are put in order by their colliders'
    // creation orders, read once each here rather than by every comparison of the sort through the
    // colliders' references, which are made only once the order is known.
    std::vector<StartedPair>& inOrder = _startedInOrder;
    inOrder.clear();
    _nextContacts.clear();
    KeepRoom(inOrder, _found.size());
    KeepRoom(_nextContacts, _found.size());
    KeepRoom(_contacts, _found.size());  // the next step's list, once swapped
    std::size_t old = 0;
    for (const Contact& contact : _found) {
        _nextContacts.push_back(contact.key);
        while (old < _contacts.size() && _contacts[old] < contact.key)
            ++old;
        if (old < _contacts.size() && _contacts[old] == contact.key) continue;
        Collider* a = _entries[contact.a].collider;
        Collider* b = _entries[contact.b].collider;
        std::uint64_t orderA = a->creationOrder(), orderB = b->creationOrder();
        if (orderB < orderA) {
            std::swap(a, b);
            std::swap(orderA, orderB);
        }
        inOrder.push_back({orderA, orderB, a, b});
    }
    std::swap(_contacts, _nextContacts);
    if (inOrder.empty()) return;
    // No two pairs have the same two colliders, so the order is the same whichever way it is sorted.
    std::sort(inOrder.begin(), inOrder.end(), [](const StartedPair& x, const StartedPair& y) {
        return std::make_pair(x.firstOrder, x.secondOrder) < std::make_pair(y.firstOrder, y.secondOrder);
    });
    auto& started = _started;
    started.clear();
    KeepRoom(started, _found.size());
    for (const StartedPair& pair : inOrder)
        started.emplace_back(pair.first, pair.second);
    Dispatch(started);
}

void PhysicsWorld::Dispatch(const std::vector<std::pair<ObjRef<Collider>, ObjRef<Collider>>>& started) {
    // Handlers may destroy, switch off, move or re-parent anything: every call is preceded by a fresh
    // look at both colliders and the receiver.
    std::vector<ObjRef<Component>>& receivers = _receivers;
    const auto send = [&receivers](const ObjRef<Collider>& self, const ObjRef<Collider>& other) {
        // The receivers are gathered first (that calls nothing), so a side with none costs no look up
        // the hierarchy; both colliders are looked at before every call.
        const Collider* collider = self.get();
        if (!collider) return;
        GameObject& own = collider->gameObject();
        receivers.clear();
        // Only the components that take trigger contacts are read, told by the object's bits for
        // them (in component order, as the bits are), unless it holds more components than bits.
        const auto collect = [&receivers](const GameObject& object) {
            const auto& components = object.components();
            if (components.size() > 64) {
                for (const auto& component : components) {
                    if (component->callbacks() & kCallbackTrigger) receivers.emplace_back(component.get());
                }
                return;
            }
            for (std::uint64_t bits = object.triggerReceivers(); bits != 0; bits &= bits - 1)
                receivers.emplace_back(components[static_cast<std::size_t>(std::countr_zero(bits))].get());
        };
        collect(own);
        if (Rigidbody* body = collider->attachedRigidbody(); body && &body->gameObject() != &own) {
            collect(body->gameObject());
        }
        for (const ObjRef<Component>& receiver : receivers) {
            if (!TakesPart(self) || !TakesPart(other)) return;
            Component* component = receiver.get();
            if (component && component->isActiveAndEnabled()) component->OnTriggerEnter(*other.get());
        }
    };
    for (const auto& [a, b] : started) {
        send(a, b);
        send(b, a);
    }
}

// ---- queries ---------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           LayerMask layerMask, RaycastHit& hit, bool includeTriggers) {
    const Vector3 unit = math::Normalize(direction);
    if (unit == math::kZero || !(maxDistance >= 0.0f)) return false;
    Sync();
    const Vector3 inverse(1.0f / unit.x, 1.0f / unit.y, 1.0f / unit.z);
    float best = maxDistance;
    const Entry* bestEntry = nullptr;
    Vector3 bestNormal{0.0f};
    // The nearest hit wins, and of hits at the same distance the oldest collider: the same whichever
    // order the colliders are looked at.
    const auto consider = [&](std::uint32_t i) {
        if (!includeTriggers && _triggers[i]) return best;
        if (!RayHitsBox(_boxes[i], origin, inverse, best) || !layerMask.Contains(_placements[i].layer)) return best;
        const Entry& entry = _entries[i];
        float distance = 0.0f;
        Vector3 normal{0.0f};
        if (!CollisionTests::Raycast(ShapeOf(i), origin, unit, best, distance, normal)) return best;
        if (bestEntry && distance == best &&
            bestEntry->collider->creationOrder() < entry.collider->creationOrder()) {
            return best;
        }
        best = distance;
        bestEntry = &entry;
        bestNormal = normal;
        return best;
    };
    for (std::uint32_t i : _queryGrid.large())
        consider(i);
    if (!_queryGrid.Ray(origin, unit, best, consider)) {
        for (std::uint32_t i = 0; i < _entries.size(); ++i)
            consider(i);
    }
    if (!bestEntry) return false;
    hit.point = origin + unit * best;
    hit.normal = bestNormal;
    hit.distance = best;
    hit.collider = bestEntry->collider;
    return true;
}

void PhysicsWorld::CollectOverlaps(const Vector3& center, float radius, LayerMask layerMask,
                                   bool includeTriggers) {
    _overlaps.clear();
    if (!(radius >= 0.0f)) return;
    Sync();
    const auto consider = [&](std::uint32_t i) {
        if (!includeTriggers && _triggers[i]) return;
        if (BoxDistanceSquared(_boxes[i], center) > radius * radius || !layerMask.Contains(_placements[i].layer)) return;
        if (CollisionTests::OverlapsSphere(ShapeOf(i), center, radius)) _overlaps.push_back(_entries[i].collider);
    };
    for (std::uint32_t i : _queryGrid.large())
        consider(i);
    const Vector3 reach(radius);
    if (!_queryGrid.Box(Aabb{center - reach, center + reach}, consider)) {
        _overlaps.clear();
        for (std::uint32_t i = 0; i < _entries.size(); ++i)
            consider(i);
    }
    std::sort(_overlaps.begin(), _overlaps.end(),
              [](const Collider* a, const Collider* b) { return a->creationOrder() < b->creationOrder(); });
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, LayerMask layerMask,
                                                   bool includeTriggers) {
    CollectOverlaps(center, radius, layerMask, includeTriggers);
    return _overlaps;
}

std::size_t PhysicsWorld::OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                                                LayerMask layerMask, bool includeTriggers) {
    CollectOverlaps(center, radius, layerMask, includeTriggers);
    const std::size_t count = std::min(results.size(), _overlaps.size());
    std::copy_n(_overlaps.begin(), count, results.begin());
    return count;
}

}  // namespace platform
