// The physics step and queries on the game's heaviest scene, ours against Bullet's collision world.
// The scene: 300 walking enemies of 10 kinematic muscle colliders each (capsules, spheres, boxes),
// 600 fast bullet triggers, 200 experience orbs (triggers), the hero's magnet sphere (a trigger) and
// the hero's capsule. Everything moves every step; a step includes finding every pair that started
// to overlap. Solid-solid pairs are of no interest (no contact response), so Bullet's filter skips
// them as ours does. The step is also run on twice and four times the scene (a longer road with the
// same crowding) to show how it grows; the ratio table at the end compares each pair of runs.

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "SummaryReporter.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

using namespace platform;

namespace {

// Used twice over: Workload::Advance moves everything by velocity * kStep and OurScene passes it
// to FixedStep. A bullet at 30 m/s covers 0.6 m per step, several times its own 0.1 m radius.
constexpr float kStep = 0.02f;
constexpr int kEnemies = 300;
constexpr int kBullets = 600;
constexpr int kOrbs = 200;
constexpr float kRoadHalfWidth = 5.0f;
constexpr float kRoadLength = 100.0f;

// ---- the scene, shared by both worlds --------------------------------------------------------

enum class Kind { Sphere, Box, Capsule };

// How size is read depends on kind, so both scene builders switch on kind before touching it.
struct MuscleLayout {
    Kind kind;
    Vector3 offset;  // from the enemy's feet
    Vector3 size;    // sphere: x = radius; box: full size; capsule: x = radius, y = height (along y)
};

// The order matters: BulletScene keeps an enemy's parts in this order and finds each part's offset
// again by index. Its Step loops to a literal 10, so a change in the number of rows has to be made
// there too.
const MuscleLayout kMuscles[10] = {
    {Kind::Sphere, {0, 1.70f, 0}, {0.15f, 0, 0}},       // head
    {Kind::Sphere, {0, 1.50f, 0}, {0.08f, 0, 0}},       // neck
    {Kind::Box, {0, 1.25f, 0}, {0.40f, 0.35f, 0.22f}},  // chest
    {Kind::Box, {0, 0.95f, 0}, {0.34f, 0.22f, 0.20f}},  // hips
    {Kind::Capsule, {-0.28f, 1.15f, 0}, {0.06f, 0.55f, 0}},
    {Kind::Capsule, {0.28f, 1.15f, 0}, {0.06f, 0.55f, 0}},
    {Kind::Capsule, {-0.10f, 0.65f, 0}, {0.08f, 0.45f, 0}},
    {Kind::Capsule, {0.10f, 0.65f, 0}, {0.08f, 0.45f, 0}},
    {Kind::Capsule, {-0.10f, 0.22f, 0}, {0.07f, 0.45f, 0}},
    {Kind::Capsule, {0.10f, 0.22f, 0}, {0.07f, 0.45f, 0}},
};

struct Mover {
    Vector3 position;
    Vector3 velocity;
};

// Where everything starts and how it moves; both worlds replay the same motion.
struct Workload {
    // The scenes keep their own handles in the same order as these lists and match them by index,
    // so entries are moved in place and never added, removed or sorted after construction.
    std::vector<Mover> enemies, bullets, orbs;
    Vector3 hero{0, 0, 0};
    int stepIndex = 0;
    float roadLength = kRoadLength;

    // `scale` times as much of everything on a road `scale` times as long: the same crowding.
    explicit Workload(int scale = 1) : roadLength(kRoadLength * static_cast<float>(scale)) {
        // A fixed seed gives both scenes identical layouts at the same scale. All three lists draw
        // from this one generator in turn, so an extra draw in one loop changes everything placed
        // after it.
        std::mt19937 random(12345);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        // Maps 0..1 to the road's width: a draw of 0.75 gives (1.5 - 1) * 5 = 2.5, and the range
        // is -5 to 5.
        const auto across = [&] { return (unit(random) * 2 - 1) * kRoadHalfWidth; };
        for (int i = 0; i < kEnemies * scale; ++i)
            enemies.push_back({{across(), 0, 5 + unit(random) * roadLength}, {0, 0, -2}});
        // The factor 0.6 keeps bullets within 3 m of the middle, and the height of 1.2 puts them
        // at the level of the chest box, whose centre is at 1.25.
        for (int i = 0; i < kBullets * scale; ++i) {
            bullets.push_back({{across() * 0.6f, 1.2f, unit(random) * roadLength}, {0, 0, 30}});
        }
        // Orbs fill only the first 30 m per unit of scale, so they lie denser than the rest;
        // Advance wraps them over the matching stretch.
        for (int i = 0; i < kOrbs * scale; ++i)
            orbs.push_back({{across(), 0.5f, unit(random) * 30 * static_cast<float>(scale)}, {0, 0, -4}});
    }

    // Each call is one step of motion. A scene calls it once at the start of its own Step, so two
    // scenes that have made the same number of steps hold the same positions.
    void Advance() {
        ++stepIndex;
        // Sways between -3 and 3 across the road, taking about 126 steps for a full swing (2 pi /
        // 0.05).
        hero.x = std::sin(stepIndex * 0.05f) * 3.0f;
        // Leaving one end brings a mover back at the other, which keeps the crowding steady
        // however many steps the benchmark runs. An enemy at z = 0.02 moves to -0.02 and, with
        // bounds 0 and 105, comes back at 104.98. One correction is enough because a step is far
        // shorter than the range.
        const auto wrap = [](Mover& m, float lo, float hi) {
            m.position += m.velocity * kStep;
            if (m.position.z < lo) m.position.z += hi - lo;
            if (m.position.z > hi) m.position.z -= hi - lo;
        };
        for (Mover& m : enemies)
            wrap(m, 0.0f, roadLength + 5.0f);
        for (Mover& m : bullets)
            wrap(m, 0.0f, roadLength);
        // The upper bound grows with the scale: a road of 200 gives 30 * 200 / 100 = 60, the same
        // stretch the constructor filled.
        for (Mover& m : orbs)
            wrap(m, -1.0f, 30.0f * roadLength / kRoadLength);
    }
};

// ---- ours ------------------------------------------------------------------------------------

class ContactCounter : public Behaviour {
public:
    // Shared by every receiver in every scene, so a benchmark has to zero it before its measured
    // loop. It counts calls, not pairs: two touching objects may each carry a receiver.
    static inline long long contacts = 0;
    void OnTriggerEnter(Collider&) override { ++contacts; }
};

// Steps the physics world directly, without running an engine frame, so a measured step holds the
// motion, the transform writes and the physics only.
struct OurScene {
    Engine engine;
    // Initialised from engine, so it has to stay declared after it.
    PhysicsWorld& world = engine.AddSystem<PhysicsWorld>();
    Workload workload;
    // Pointers to transforms that belong to the scene's objects, index for index with the
    // workload's lists.
    std::vector<Transform*> enemies, bullets, orbs;
    Transform* hero = nullptr;

    explicit OurScene(int scale = 1) : workload(scale) {
        Scene& scene = engine.scene();
        for (const Mover& m : workload.enemies) {
            GameObject& root = scene.CreateObject("Enemy");
            root.transform().SetPosition(m.position);
            for (const MuscleLayout& muscle : kMuscles) {
                // Muscles are children of the enemy's root, so Step places one transform per enemy
                // and the ten colliders follow through the hierarchy.
                GameObject& part = scene.CreateObject("Muscle", &root.transform());
                part.transform().SetLocalPosition(muscle.offset);
                part.AddComponent<Rigidbody>().SetIsKinematic(true);
                part.AddComponent<ContactCounter>();
                switch (muscle.kind) {
                    case Kind::Sphere:
                        part.AddComponent<SphereCollider>().SetRadius(muscle.size.x);
                        break;
                    case Kind::Box:
                        part.AddComponent<BoxCollider>().SetSize(muscle.size);
                        break;
                    case Kind::Capsule: {
                        auto& capsule = part.AddComponent<CapsuleCollider>();
                        capsule.SetRadius(muscle.size.x);
                        // The full height, caps included; BulletScene subtracts the caps to get
                        // the same shape.
                        capsule.SetHeight(muscle.size.y);
                        break;
                    }
                }
            }
            enemies.push_back(&root.transform());
        }
        // Makes a free-standing trigger with a receiver and returns its transform for Step to
        // move. The radii passed below, 0.1 and 0.3, are repeated in BulletScene::Build and have
        // to change together.
        const auto trigger = [&](const Vector3& at, float radius) {
            GameObject& object = scene.CreateObject("Trigger");
            object.transform().SetPosition(at);
            auto& sphere = object.AddComponent<SphereCollider>();
            sphere.SetRadius(radius);
            sphere.SetIsTrigger(true);
            object.AddComponent<ContactCounter>();
            return &object.transform();
        };
        for (const Mover& m : workload.bullets)
            bullets.push_back(trigger(m.position, 0.1f));
        for (const Mover& m : workload.orbs)
            orbs.push_back(trigger(m.position, 0.3f));
        GameObject& heroObject = scene.CreateObject("Hero");
        heroObject.AddComponent<Rigidbody>().SetIsKinematic(true);
        // Radius and height stay at the component's defaults, while BulletScene spells out radius
        // 0.5 and total height 2; the two heroes match only as long as those defaults do.
        auto& body = heroObject.AddComponent<CapsuleCollider>();
        body.SetCenter({0, 1, 0});
        // A child at the hero's origin, so it moves with the hero and is centred at the feet, not
        // at the body's centre 1 m up.
        GameObject& magnet = scene.CreateObject("Magnet", &heroObject.transform());
        auto& magnetSphere = magnet.AddComponent<SphereCollider>();
        magnetSphere.SetRadius(4.0f);
        magnetSphere.SetIsTrigger(true);
        hero = &heroObject.transform();
    }

    // Positions are written before FixedStep so that the pairs it finds belong to this step's
    // placement. Writing the transforms is part of the measured cost.
    void Step() {
        workload.Advance();
        for (std::size_t i = 0; i < enemies.size(); ++i)
            enemies[i]->SetPosition(workload.enemies[i].position);
        for (std::size_t i = 0; i < bullets.size(); ++i)
            bullets[i]->SetPosition(workload.bullets[i].position);
        for (std::size_t i = 0; i < orbs.size(); ++i)
            orbs[i]->SetPosition(workload.orbs[i].position);
        hero->SetPosition(workload.hero);
        world.FixedStep(kStep);
    }
};

// ---- Bullet ----------------------------------------------------------------------------------

btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}

// Replays the same Workload on Bullet's plain collision world. That world reports touching pairs
// but not which are new, so Step keeps the last step's pairs and compares.
struct BulletScene {
    // Separate bits, since Bullet combines groups and masks with a bitwise and.
    static constexpr int kTriggerGroup = 1, kSolidGroup = 2;

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    // Takes pointers to the three members above, so they have to be declared, and thus
    // constructed, before it.
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::vector<btCollisionObject*>> enemyParts;
    std::vector<btCollisionObject*> bullets, orbs;
    btCollisionObject* heroBody = nullptr;
    btCollisionObject* magnet = nullptr;
    Workload workload;
    // contacts holds the last step's touching pairs, sorted; next is filled by the current step
    // and then swapped in, so both buffers keep their capacity.
    std::vector<std::pair<const void*, const void*>> contacts, next;
    long long started = 0;

    explicit BulletScene(int scale = 1) : workload(scale) { Build(); }

    // Creates one object at the given place, registers it and returns a plain pointer for Move.
    // Ownership of shape and object goes to the two vectors; their growth moves the owning
    // pointers, not the objects, so addresses given to Bullet stay valid.
    btCollisionObject* Add(std::unique_ptr<btCollisionShape> shape, const Vector3& at, bool trigger) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        btTransform placement;
        placement.setIdentity();
        placement.setOrigin(ToBullet(at));
        object->setWorldTransform(placement);
        if (trigger)
            object->setCollisionFlags(object->getCollisionFlags() |
                                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Bullet pairs two objects only if each one's group is in the other's mask. Two solids
        // give 2 & 1 = 0 and are skipped; a solid and a trigger give 2 & 3 and 1 & 1, both
        // non-zero, and are tested; two triggers are tested as well.
        world.addCollisionObject(object.get(), trigger ? kTriggerGroup : kSolidGroup,
                                 trigger ? (kTriggerGroup | kSolidGroup) : kTriggerGroup);
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(object));
        return objects.back().get();
    }

    void Build() {
        for (const Mover& m : workload.enemies) {
            std::vector<btCollisionObject*> parts;
            for (const MuscleLayout& muscle : kMuscles) {
                std::unique_ptr<btCollisionShape> shape;
                switch (muscle.kind) {
                    case Kind::Sphere:
                        shape = std::make_unique<btSphereShape>(muscle.size.x);
                        break;
                    case Kind::Box: {
                        // Bullet takes half extents: the chest of 0.40 x 0.35 x 0.22 becomes 0.20
                        // x 0.175 x 0.11.
                        auto box = std::make_unique<btBoxShape>(ToBullet(muscle.size * 0.5f));
                        box->setMargin(0.0f);
                        shape = std::move(box);
                        break;
                    }
                    case Kind::Capsule:
                        // Bullet's capsule height is the straight middle part without the two
                        // caps: an arm of height 0.55 and radius 0.06 gets 0.55 - 0.12 = 0.43.
                        shape = std::make_unique<btCapsuleShape>(muscle.size.x,
                                                                 muscle.size.y - 2 * muscle.size.x);
                        break;
                }
                // There is no hierarchy here, so the offset is added by hand; that is enough
                // because enemies never turn.
                parts.push_back(Add(std::move(shape), m.position + muscle.offset, false));
            }
            enemyParts.push_back(std::move(parts));
        }
        for (const Mover& m : workload.bullets)
            bullets.push_back(Add(std::make_unique<btSphereShape>(0.1f), m.position, true));
        for (const Mover& m : workload.orbs)
            orbs.push_back(Add(std::make_unique<btSphereShape>(0.3f), m.position, true));
        // A middle part of 1.0 plus two caps of 0.5 makes 2 m, and the centre at y = 1 stands it
        // on the ground.
        heroBody = Add(std::make_unique<btCapsuleShape>(0.5f, 1.0f), {0, 1, 0}, false);
        magnet = Add(std::make_unique<btSphereShape>(4.0f), {0, 0, 0}, true);
    }

    // Changes only the object's transform; the broadphase boxes catch up when
    // performDiscreteCollisionDetection refreshes them.
    static void Move(btCollisionObject* object, const Vector3& at) {
        object->getWorldTransform().setOrigin(ToBullet(at));
    }

    void Step() {
        workload.Advance();
        for (std::size_t i = 0; i < enemyParts.size(); ++i) {
            // Every part is moved on its own: 3,000 moves at scale 1, where OurScene writes 300
            // enemy roots.
            for (std::size_t p = 0; p < 10; ++p)
                Move(enemyParts[i][p], workload.enemies[i].position + kMuscles[p].offset);
        }
        for (std::size_t i = 0; i < bullets.size(); ++i)
            Move(bullets[i], workload.bullets[i].position);
        for (std::size_t i = 0; i < orbs.size(); ++i)
            Move(orbs[i], workload.orbs[i].position);
        Move(heroBody, workload.hero + Vector3(0, 1, 0));
        Move(magnet, workload.hero);
        world.performDiscreteCollisionDetection();
        // Every touching pair, then the ones that were not touching after the last step.
        next.clear();
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            // A manifold can exist for a pair whose boxes overlap while the shapes are still
            // apart, and it can hold points with a positive distance. Only a point at distance
            // zero or below counts as touching.
            btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
            bool touching = false;
            for (int c = 0; c < manifold->getNumContacts(); ++c)
                touching |= manifold->getContactPoint(c).getDistance() <= 0;
            if (!touching) continue;
            const void* a = manifold->getBody0();
            const void* b = manifold->getBody1();
            // Which body comes first is up to Bullet, so the smaller address goes first; otherwise
            // the same pair could look new after a swap.
            next.emplace_back(std::min(a, b), std::max(a, b));
        }
        // set_difference needs both ranges sorted; contacts already is, being an earlier next.
        // With A and B touching before and B and C now, fresh holds only C and started grows by
        // one.
        std::sort(next.begin(), next.end());
        std::vector<std::pair<const void*, const void*>> fresh;
        std::set_difference(next.begin(), next.end(), contacts.begin(), contacts.end(),
                            std::back_inserter(fresh));
        started += static_cast<long long>(fresh.size());
        std::swap(contacts, next);
    }
};

// ---- benchmarks ------------------------------------------------------------------------------

void OursStep(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    OurScene scene(static_cast<int>(state.range(0)));
    // On the first step every overlap is new, so these unmeasured steps keep that burst, and the
    // first growth of buffers, out of the figures.
    for (int i = 0; i < 10; ++i)
        scene.Step();  // settle
    ContactCounter::contacts = 0;
    for (auto _ : state)
        scene.Step();
    state.counters["colliders"] = static_cast<double>(scene.world.colliderCount());
    state.counters["touching"] = static_cast<double>(scene.world.contactCount());
    // An average over the measured steps, of calls to receivers; BulletStep's started/step counts
    // pairs, so the two figures are not directly comparable.
    state.counters["receiver calls/step"] =
        static_cast<double>(ContactCounter::contacts) / state.iterations();
}

void BulletStep(benchmark::State& state) {
    BulletScene scene(static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i)
        scene.Step();
    // Drops the pairs counted while settling, but contacts is kept, so the first measured step is
    // compared with a real predecessor.
    scene.started = 0;
    for (auto _ : state)
        scene.Step();
    // At scale 1 this is 3,000 parts + 600 bullets + 200 orbs + the hero and the magnet = 3,802.
    // The last two are not scaled, so scale 2 gives 7,602.
    state.counters["colliders"] = scene.world.getNumCollisionObjects();
    state.counters["touching"] = static_cast<double>(scene.contacts.size());
    state.counters["started/step"] = static_cast<double>(scene.started) / state.iterations();
}

// The scene stands still during the measured loop, so each iteration repeats the same ray over the
// same placement.
void OursRaycast(benchmark::State& state) {
    OurScene scene(static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i)
        scene.Step();
    RaycastHit hit;
    int hits = 0;
    for (auto _ : state) {
        hits +=
            scene.world.Raycast({1.0f, 1.2f, 0.0f}, {0, 0, 1}, 200.0f, LayerMask::Everything(), hit, false);
    }
    benchmark::DoNotOptimize(hits);
}

void BulletRaycast(benchmark::State& state) {
    BulletScene scene(static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i)
        scene.Step();
    int hits = 0;
    // The ray of OursRaycast written as end points: from z = 0, 200 m along the road. At scale 4
    // the road is 400 m long, so the ray covers half of it.
    const btVector3 from(1.0f, 1.2f, 0.0f), to(1.0f, 1.2f, 200.0f);
    for (auto _ : state) {
        // Has to be new for each cast: the callback keeps its closest hit, which would cut short
        // the next ray and leave hasHit true.
        btCollisionWorld::ClosestRayResultCallback result(from, to);
        // The ray poses as a trigger because solids accept only that group; the mask of solids
        // then leaves the triggers out.
        result.m_collisionFilterGroup = BulletScene::kTriggerGroup;
        result.m_collisionFilterMask = BulletScene::kSolidGroup;
        scene.world.rayTest(from, to, result);
        hits += result.hasHit();
    }
    benchmark::DoNotOptimize(hits);
}

void OursOverlapSphere(benchmark::State& state) {
    OurScene scene(static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i)
        scene.Step();
    // Taken after settling, so the sphere sits where enemy 7 is now. BulletOverlapSphere makes the
    // same ten steps first and so asks at the same point.
    const Vector3 center = scene.workload.enemies[7].position + Vector3(0, 1, 0);
    std::size_t found = 0;
    for (auto _ : state)
        found += scene.world.OverlapSphere(center, 3.0f, LayerMask::Everything()).size();
    state.counters["found"] = static_cast<double>(found) / state.iterations();
}

void BulletOverlapSphere(benchmark::State& state) {
    BulletScene scene(static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i)
        scene.Step();
    btSphereShape sphere(3.0f);
    // Never added to the world; contactTest takes it from outside. The callback's default filter
    // has group 1, equal to kTriggerGroup, and a full mask, so solids and triggers are both found.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    btTransform placement;
    placement.setIdentity();
    placement.setOrigin(ToBullet(scene.workload.enemies[7].position + Vector3(0, 1, 0)));
    probe.setWorldTransform(placement);
    struct Found : btCollisionWorld::ContactResultCallback {
        std::vector<const btCollisionObject*> objects;
        // Called per contact point, so one object can be listed several times. The returned value
        // is not used here.
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper* other, int, int) override {
            if (point.getDistance() <= 0) objects.push_back(other->getCollisionObject());
            return 0;
        }
    };
    std::size_t found = 0;
    for (auto _ : state) {
        Found result;
        scene.world.contactTest(&probe, result);
        // unique drops only neighbouring repeats, so the list is sorted first; what is counted is
        // objects, not contact points.
        std::sort(result.objects.begin(), result.objects.end());
        found += static_cast<std::size_t>(std::unique(result.objects.begin(), result.objects.end()) -
                                          result.objects.begin());
    }
    state.counters["found"] = static_cast<double>(found) / state.iterations();
}

// Argument: how many times the standard scene (1). Twice and four times show how a step grows.
BENCHMARK(OursStep)->Unit(benchmark::kMicrosecond)->Arg(1)->Arg(2)->Arg(4);
BENCHMARK(BulletStep)->Unit(benchmark::kMicrosecond)->Arg(1)->Arg(2)->Arg(4);
BENCHMARK(OursRaycast)->Unit(benchmark::kMicrosecond)->Arg(1)->Arg(2)->Arg(4);
BENCHMARK(BulletRaycast)->Unit(benchmark::kMicrosecond)->Arg(1)->Arg(2)->Arg(4);
BENCHMARK(OursOverlapSphere)->Unit(benchmark::kMicrosecond)->Arg(1)->Arg(2)->Arg(4);
BENCHMARK(BulletOverlapSphere)->Unit(benchmark::kMicrosecond)->Arg(1)->Arg(2)->Arg(4);

// After the usual table, ours against Bullet for each measurement.
void PrintSummary(const SummaryReporter& times) {
    for (const char* what : {"Step/1", "Step/2", "Step/4", "Raycast/1", "Raycast/2", "Raycast/4",
                             "OverlapSphere/1", "OverlapSphere/2", "OverlapSphere/4"}) {
        // The names have to match the registered ones: "Ours" + "Step/1" gives OursStep/1, the
        // function's name and its argument. A renamed benchmark or a changed Arg needs the list
        // above changed too.
        const double ours = times.Time(std::string("Ours") + what);
        const double bullet = times.Time(std::string("Bullet") + what);
        // A row needs both times above zero, which also keeps the ratio from dividing by zero.
        if (ours <= 0.0 || bullet <= 0.0) continue;
        // Below 1 ours is the faster: 50 us against 100 us prints 0.500.
        std::printf("%-14s ours %10.2f us   Bullet %10.2f us   ratio %.3f\n", what, ours, bullet, ours / bullet);
    }
}

}  // namespace

int main(int argc, char** argv) {
    SummaryReporter reporter(SummaryReporter::Clock::Real, PrintSummary);
    return RunBenchmarks(argc, argv, reporter);
}
