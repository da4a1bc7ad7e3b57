#pragma once
// The physics engine system. Each fixed step it moves the dynamic rigid bodies, then finds every pair
// of colliders (at least one a trigger) that started to overlap since the last step and sends
// OnTriggerEnter to both sides. It also answers ray and sphere queries against the colliders as they
// are placed at the time of the query (placing again only the colliders that moved or changed),
// looking only at the colliders in the grid cells the ray or sphere reaches.

#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/physics/BroadPhase.h"
#include "platform/physics/Collider.h"
#include "platform/physics/QueryGrid.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/WorldShape.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ObjRef.h"

namespace platform {

class Rigidbody;
class Scene;
class Transform;

class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void FixedStep(float step) override;
    void BeforeSceneUnload() override;

    const Vector3& gravity() const { return _gravity; }
    void SetGravity(const Vector3& gravity) { _gravity = gravity; }

    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask layerMask,
                 RaycastHit& hit, bool includeTriggers = true);
    // Colliders touching the sphere, in the order they were created.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, LayerMask layerMask,
                                         bool includeTriggers = true);
    // The same into the caller's storage, allocating nothing once warm: the first results.size() of
    // those colliders, in the same order. Returns how many were written.
    std::size_t OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results,
                                      LayerMask layerMask, bool includeTriggers = true);

    // Colliders and bodies join while enabled on an active object (they call these themselves).
    void Add(Collider& collider);
    void Remove(Collider& collider);
    // The collider's shape changed: placed again before its next use.
    void Invalidate(Collider& collider);
    // The collider's object moved to another layer.
    void LayerChanged(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    // The body switched between kinematic and dynamic.
    void BodyKindChanged(Rigidbody& body);

    std::size_t colliderCount() const { return _entries.size(); }
    // Pairs overlapping after the last step.
    std::size_t contactCount() const { return _contacts.size(); }

private:
    struct Entry {
        Collider* collider = nullptr;
        std::uint32_t contactId = 0;  // fresh on every registration, so old pairs cannot come back
        WorldShape shape;             // its centre is kept in the placement (see ShapeOf)
        Rigidbody* body = nullptr;
        std::uint32_t bodyStamp = 0;
        // The root above the collider, found when its transform's linear version was rootVersion (0:
        // never found).
        std::uint32_t rootVersion = 0;
        const Transform* root = nullptr;
    };
    // What placing a collider again reads and writes when its object only moved, in one cache line
    // by entry, so that the pass over a marching wave reads these side by side and leaves the
    // entries alone.
    struct Placement {
        const Transform* transform = nullptr;
        std::uint32_t linearVersion = 0;  // the transform's when the shape was made; 0: to be made
        // The collider's object's layer, kept here so that a query tests it without a look at the
        // collider and its object (GameObject::SetLayer tells the world).
        std::uint8_t layer = 0;
        Vector3 translation{0.0f};        // the world matrix's position column then
        Vector3 localCenter{0.0f};
        Vector3 center{0.0f};  // the shape's, in the world
        Vector3 reach{0.0f};   // of the box around the shape, from its centre
    };
    static_assert(sizeof(Placement) <= 64);
    // What a reshape reads beside the placement, apart from the entries, so that the pass over a wave
    // whose bones all turned reads 32 bytes a collider here rather than its whole entry.
    struct Shaping {
        LocalShape local;  // the collider's shape when it was last shaped
        bool placed = false;
        // Whether the entry's shape is made for the collider's present turn and scale: a reshape
        // leaves it to the first test that asks for it (see ShapeOf), as most placed shapes are never
        // tested.
        bool shapeMade = false;
    };
    static_assert(sizeof(Shaping) <= 32);
    struct Contact {
        std::uint64_t key;
        std::uint32_t a, b;  // entry indices, valid during the step
    };
    // A pair that started this step, with the colliders' creation orders (the older first) that
    // its events go out in.
    struct StartedPair {
        std::uint64_t firstOrder, secondOrder;
        Collider* first;
        Collider* second;
    };

    void SetMoving(Rigidbody& body, bool moving);
    // Room in the step's and the queries' lists for about `count` colliders.
    void MakeRoom(std::size_t count);
    void Place(std::size_t index);
    // Makes the shape afresh (added, reshaped, turned or scaled).
    void Reshape(std::size_t index, const Matrix4x4& matrix);
    // The collider's shape in the world, as last placed. Asked for only just after a Sync, when the
    // transform's rotation and scale are still those of the last reshape (any change since would have
    // moved its linear version on and so reshaped it), so the shape made now from the transform's
    // matrix is the one that reshape would have made.
    WorldShape ShapeOf(std::size_t index) {
        Entry& entry = _entries[index];
        Shaping& shaping = _shapings[index];
        if (!shaping.shapeMade) {
            entry.shape = shaping.local.In(_placements[index].transform->localToWorldMatrix());
            shaping.shapeMade = true;
        }
        WorldShape shape = entry.shape;
        shape.center = _placements[index].center;
        return shape;
    }
    // Sizes the query grid's cells to the colliders there are now and places them all again.
    void RebuildQueryGrid();
    // Fills _overlaps with the colliders touching the sphere, in creation order.
    void CollectOverlaps(const Vector3& center, float radius, LayerMask layerMask, bool includeTriggers);
    // Places again every collider whose placement may have changed since the last look.
    void Sync();
    Rigidbody* BodyOf(std::size_t index);
    const Transform* RootOf(std::size_t index);
    void FindContacts();
    void Dispatch(const std::vector<std::pair<ObjRef<Collider>, ObjRef<Collider>>>& started);

    Vector3 _gravity{0.0f, -9.81f, 0.0f};
    std::vector<Entry> _entries;
    std::vector<Placement> _placements;   // parallel to _entries
    std::vector<Shaping> _shapings;       // parallel to _entries
    std::vector<Aabb> _boxes;             // parallel to _entries
    std::vector<std::uint8_t> _triggers;  // parallel to _entries
    std::vector<Rigidbody*> _bodies;      // every registered body
    std::vector<Rigidbody*> _moving;      // the dynamic ones
    BroadPhase _broadPhase;
    QueryGrid _queryGrid;           // entries are indices into _entries
    std::size_t _queryGridSizedFor = 0;  // the collider count its cells were sized for
    std::size_t _roomFor = 0;            // the collider count the lists below have room for
    std::vector<float> _sizes;      // scratch of RebuildQueryGrid
    std::vector<Collider*> _overlaps;  // scratch of the sphere query
    std::vector<std::pair<std::uint32_t, std::uint32_t>> _candidates;
    std::vector<Contact> _found;
    std::vector<std::uint64_t> _contacts;  // sorted keys of the pairs overlapping after the last step
    std::vector<std::uint64_t> _nextContacts;
    std::uint32_t _nextContactId = 0;
    std::uint32_t _stamp = 0;
    std::vector<Collider*> _unplaced;  // added or reshaped since the last look
    Scene* _scene = nullptr;
    // Kept for their storage: the pairs that started this step and the receivers of one of them.
    std::vector<StartedPair> _startedInOrder;
    std::vector<std::pair<ObjRef<Collider>, ObjRef<Collider>>> _started;
    std::vector<ObjRef<Component>> _receivers;
};

}  // namespace platform
