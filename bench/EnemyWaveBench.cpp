// The standard wave: 300 enemies walking down the road, each an eleven-muscle active ragdoll pinned to
// its pose, 200 of them animating (a walk cycle on their pose skeletons), 50 of them limp and falling
// onto the road (each dropped again every two seconds). A frame is one engine frame of 20 ms with its
// single physics step: walkers, animators, ragdolls, the physics world. Reported: the frame's cost on
// one core and the heap allocations per frame once everything is warm (a replacement operator new
// counts them). Wave/600 is twice the wave on a road twice as long, to show the cost grows in
// proportion.
//
// Against Bullet, in the same run: the same ragdolls as rigid bodies with cone-twist joints (hips,
// shoulders, waist, neck) and hinges (knees, elbows), the pinned ones kinematic and moved with their
// walk every step, the falling ones dynamic on a static ground plane, dropped again on the same
// schedule. OursRagdolls is our side of that comparison: the same frame without animation.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "SummaryReporter.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/packages/ragdoll/HumanoidRagdoll.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

// ---- allocation counting ---------------------------------------------------------------------

#include "AllocationCounter.h"

using namespace platform;

namespace {

// Length of one engine frame and of one Bullet step alike, so both sides advance 0.02 s per
// iteration and a drop cycle of 100 steps lasts 2 s.
constexpr float kStep = 0.02f;
constexpr int kStandard = 300;
constexpr float kRoadHalfWidth = 3.0f;
constexpr float kRoadLength = 100.0f;
constexpr float kWalkSpeed = 2.0f;
constexpr int kDropCycle = 100;  // steps between two drops of a falling ragdoll

// The first and last keys of each track are equal, so the loop from 0.8 s back to 0 has no jump.
// Left and right limbs swing in opposite directions, and the pelvis rises twice per cycle, once
// for each stride.
const char* kWalk = R"({"type": "AnimationClip", "length": 0.8, "loop": true, "tracks": [
  {"path": "Pelvis/UpperLegL", "rotations": [{"time": 0, "rotation": [-28, 0, 0]}, {"time": 0.4, "rotation": [28, 0, 0]},
                                             {"time": 0.8, "rotation": [-28, 0, 0]}]},
  {"path": "Pelvis/UpperLegR", "rotations": [{"time": 0, "rotation": [28, 0, 0]}, {"time": 0.4, "rotation": [-28, 0, 0]},
                                             {"time": 0.8, "rotation": [28, 0, 0]}]},
  {"path": "Pelvis/UpperLegL/LowerLegL", "rotations": [{"time": 0, "rotation": [8, 0, 0]}, {"time": 0.2, "rotation": [45, 0, 0]},
                                                       {"time": 0.4, "rotation": [10, 0, 0]}, {"time": 0.8, "rotation": [8, 0, 0]}]},
  {"path": "Pelvis/UpperLegR/LowerLegR", "rotations": [{"time": 0, "rotation": [10, 0, 0]}, {"time": 0.4, "rotation": [8, 0, 0]},
                                                       {"time": 0.6, "rotation": [45, 0, 0]}, {"time": 0.8, "rotation": [10, 0, 0]}]},
  {"path": "Pelvis/Spine/UpperArmL", "rotations": [{"time": 0, "rotation": [22, 0, 0]}, {"time": 0.4, "rotation": [-22, 0, 0]},
                                                   {"time": 0.8, "rotation": [22, 0, 0]}]},
  {"path": "Pelvis/Spine/UpperArmR", "rotations": [{"time": 0, "rotation": [-22, 0, 0]}, {"time": 0.4, "rotation": [22, 0, 0]},
                                                   {"time": 0.8, "rotation": [-22, 0, 0]}]},
  {"path": "Pelvis/Spine", "rotations": [{"time": 0, "rotation": [8, 0, 0]}, {"time": 0.4, "rotation": [6, 0, 0]},
                                         {"time": 0.8, "rotation": [8, 0, 0]}]},
  {"path": "Pelvis", "positions": [{"time": 0, "position": [0, 1, 0]}, {"time": 0.2, "position": [0, 1.04, 0]},
                                   {"time": 0.4, "position": [0, 1, 0]}, {"time": 0.6, "position": [0, 1.04, 0]},
                                   {"time": 0.8, "position": [0, 1, 0]}]}]})";
// The clip is found by the name it is loaded under in OurWave, so "bench/Walk" must stay the same
// in both places.
const char* kController = R"({"type": "AnimatorController", "parameters": ["Attack"],
  "states": [{"name": "Walk", "clip": "bench/Walk"}]})";

// Where each enemy starts; both worlds use the same places.
std::vector<Vector3> StartPositions(int count) {
    // The fixed seed makes every call with the same count return the same places, which is what
    // lets the two worlds be compared.
    std::mt19937 random(4242);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // The road grows with the count so that the crowd stays as dense: 300 enemies get 100, 600 get
    // 200.
    const float length = kRoadLength * static_cast<float>(count) / kStandard;
    std::vector<Vector3> starts;
    // Braces evaluate left to right, so x is drawn before z for each enemy. With 300 enemies x
    // lies between -3 and 3 and z between 5 and 105.
    for (int i = 0; i < count; ++i)
        starts.push_back({(unit(random) * 2 - 1) * kRoadHalfWidth, 0, 5 + unit(random) * length});
    return starts;
}

Vector3 Walked(Vector3 p, float length) {
    p.z -= kWalkSpeed * kStep;
    if (p.z < 0.0f) p.z += length;
    return p;
}

// ---- ours ------------------------------------------------------------------------------------

// Walks every standing enemy down the road and drops the falling ones again on their schedule.
class WaveDriver : public Behaviour {
public:
    // One enemy as the driver sees it. The pointers lead to objects of the scene, and the driver
    // does not own them.
    struct Walker {
        Transform* root;
        RagdollController* ragdoll;
        MuscleCollision* hit;  // the muscle each drop pushes: the spine
        bool falls;
        // Offset in steps into the drop cycle, from 0 to 99, which spreads the drops over time.
        int phase;
    };
    std::vector<Walker> walkers;
    float roadLength = kRoadLength;
    int step = 0;

    // A standing enemy only has its root moved; a falling one is left to the physics except on the
    // step of its drop.
    void Update() override {
        ++step;
        for (Walker& w : walkers) {
            if (!w.falls) {
                w.root->SetPosition(Walked(w.root->position(), roadLength));
                continue;
            }
            // The counter is raised before this test, so an enemy with phase 7 drops at steps 93,
            // 193 and so on, and one with phase 0 first at step 100.
            if ((step + w.phase) % kDropCycle != 0) continue;
            w.ragdoll->Resurrect();
            w.ragdoll->Freeze();
            // BulletWave::Step() gives its spine the same push, 30 along z and 0.4 above the
            // bone's position; change both together.
            w.hit->Hit(20.0f, {0, 0, 30}, w.hit->transform().position() + Vector3(0, 0.4f, 0));
        }
    }
};

// Our side of the comparison. The engine is declared before the world because the world is a
// reference obtained from it while the members are initialised in order.
struct OurWave {
    Engine engine;
    PhysicsWorld& world = engine.AddSystem<PhysicsWorld>();
    WaveDriver* driver = nullptr;

    OurWave(int count, bool animate) {
        // Registered ahead of the loading below, whose texts name animation types.
        RegisterAnimationTypes();
        AssetDatabase& database = AssetDatabase::Current();
        // Stops the program rather than timing a wave whose walk cycle is missing.
        if (!database.LoadTexts({{"bench/Walk", kWalk}, {"bench/Walker", kController}})) std::abort();
        AnimatorController* controller = database.Find<AnimatorController>("bench/Walker");
        Scene& scene = engine.scene();
        driver = &scene.CreateObject("Driver").AddComponent<WaveDriver>();
        // Must match the length StartPositions() uses, or walkers would wrap onto a road of
        // another length.
        driver->roadLength = kRoadLength * static_cast<float>(count) / kStandard;
        const std::vector<Vector3> starts = StartPositions(count);
        // Animated enemies are taken from the front of the list and falling ones from the back, so
        // no enemy is both. Of 300, numbers 0 to 199 animate, 200 to 249 walk in a fixed pose and
        // 250 to 299 fall.
        const int animated = count * 2 / 3, falling = count / 6;
        for (int i = 0; i < count; ++i) {
            GameObject& root = scene.CreateObject("Enemy");
            root.transform().SetPosition(starts[static_cast<std::size_t>(i)]);
            root.transform().SetRotation(math::Euler(0, 180, 0));
            const HumanoidRagdoll body = HumanoidRagdoll::Build(scene, root.transform(), true);
            const bool falls = i >= count - falling;
            if (animate && i < animated) {
                // The animator goes on the pose skeleton, not on the ragdoll's root, so the clip
                // moves the pose that the muscles are pinned to.
                auto& animator = body.pose->gameObject().AddComponent<Animator>();
                animator.SetController(controller);
            }
            // Since 7 and 100 share no factor, any 100 enemies in a row get different phases. At
            // 300 the 50 falling ones therefore never drop two in one step, and at 600 the 100
            // falling ones give exactly one drop per step.
            driver->walkers.push_back({&root.transform(), body.ragdoll, body.ragdoll->muscles()[1], falls,
                                       (i * 7) % kDropCycle});
        }
    }
};

// Building and warming the wave happen before the timing loop and stay out of the result. The
// library may call this function more than once to settle on an iteration count, and each call
// starts with a new wave.
void Wave(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    OurWave wave(static_cast<int>(state.range(0)), true);
    for (int i = 0; i < 3 * kDropCycle; ++i)  // warm: every falling ragdoll dropped a few times
        wave.engine.Frame(kStep);
    // Read after the warm-up, so the difference taken below covers the measured frames and not the
    // setup.
    const long long before = static_cast<long long>(AllocationCounter::count());
    long long frames = 0;
    for (auto _ : state) {
        wave.engine.Frame(kStep);
        ++frames;
    }
    // The right side of an assignment is evaluated first, so the count is read before the
    // counter's own map entry is created.
    state.counters["allocs/frame"] =
        static_cast<double>(static_cast<long long>(AllocationCounter::count()) - before) /
        static_cast<double>(frames);
}

// Same places, phases and warm-up as Wave, with the animators left out because the Bullet side has
// none either.
void OursRagdolls(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    OurWave wave(static_cast<int>(state.range(0)), false);
    for (int i = 0; i < 3 * kDropCycle; ++i)
        wave.engine.Frame(kStep);
    for (auto _ : state)
        wave.engine.Frame(kStep);
}

// ---- Bullet ----------------------------------------------------------------------------------

struct BulletBone {
    const char* name;
    // Index into kBones, -1 for the root. A parent must stand before its children, because the
    // constructor looks up its origin and its body while going through the table once.
    int parent;
    btVector3 joint;  // origin under the parent, as in HumanoidRagdoll
    int shape;        // 0 box, 1 capsule, 2 sphere
    // Middle of the collider, measured from the bone's origin.
    btVector3 center;
    // Read according to the shape: full extents for a box, radius and total height for a capsule,
    // radius alone in x for a sphere.
    btVector3 size;
    // Used for falling ragdolls only; walking ones are created with mass 0.
    float mass;
    bool hinge;
    float a, b;  // ball: swing, twist; hinge: min, max (degrees)
};

// Index 1 has to remain the spine, since Step() pushes that part. Joint offsets add up along the
// parents: the head's origin is at 1.0 + 0.1 + 0.5 = 1.6 above the feet. The pelvis has no joint,
// so its two limits are never applied.
const BulletBone kBones[HumanoidRagdoll::kMuscleCount] = {
    {"Pelvis", -1, {0, 1.0f, 0}, 0, {0, 0, 0}, {0.34f, 0.2f, 0.2f}, 10, false, 180, 180},
    {"Spine", 0, {0, 0.1f, 0}, 0, {0, 0.24f, 0}, {0.4f, 0.46f, 0.22f}, 10, false, 30, 25},
    {"Head", 1, {0, 0.5f, 0}, 2, {0, 0.15f, 0}, {0.15f, 0, 0}, 4, false, 40, 50},
    {"UpperArmL", 1, {-0.26f, 0.44f, 0}, 1, {0, -0.16f, 0}, {0.06f, 0.34f, 0}, 2, false, 85, 60},
    {"LowerArmL", 3, {0, -0.32f, 0}, 1, {0, -0.16f, 0}, {0.05f, 0.32f, 0}, 1.5f, true, -140, 0},
    {"UpperArmR", 1, {0.26f, 0.44f, 0}, 1, {0, -0.16f, 0}, {0.06f, 0.34f, 0}, 2, false, 85, 60},
    {"LowerArmR", 5, {0, -0.32f, 0}, 1, {0, -0.16f, 0}, {0.05f, 0.32f, 0}, 1.5f, true, -140, 0},
    {"UpperLegL", 0, {-0.12f, -0.05f, 0}, 1, {0, -0.23f, 0}, {0.08f, 0.48f, 0}, 5, false, 70, 30},
    {"LowerLegL", 7, {0, -0.46f, 0}, 1, {0, -0.22f, 0}, {0.065f, 0.46f, 0}, 3, true, 0, 140},
    {"UpperLegR", 0, {0.12f, -0.05f, 0}, 1, {0, -0.23f, 0}, {0.08f, 0.48f, 0}, 5, false, 70, 30},
    {"LowerLegR", 9, {0, -0.46f, 0}, 1, {0, -0.22f, 0}, {0.065f, 0.46f, 0}, 3, true, 0, 140},
};

// The same wave built directly on Bullet. The world is constructed with the addresses of the four
// objects above it, so they have to be declared first.
struct BulletWave {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // These four vectors own what Bullet refers to by plain pointer. Each object has its own heap
    // block, so its address holds while the vectors grow.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btDefaultMotionState>> states;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
    struct Ragdoll {
        // The point between the feet on the ground. It advances for a walker and stays put for a
        // falling ragdoll, which is dropped at the same spot each time.
        btVector3 position;
        bool falls;
        int phase;
        btRigidBody* parts[HumanoidRagdoll::kMuscleCount];
        btTransform standing[HumanoidRagdoll::kMuscleCount];  // relative to the feet
    };
    std::vector<Ragdoll> ragdolls;
    float roadLength = kRoadLength;
    int step = 0;

    explicit BulletWave(int count) {
        world.setGravity({0, -9.81f, 0});
        roadLength = kRoadLength * static_cast<float>(count) / kStandard;
        // A plane with its normal along y and offset 0, so the ground is at height 0.
        shapes.push_back(std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0));
        auto* ground = AddBody(0, shapes.back().get(), btTransform::getIdentity());
        ground->setFriction(0.8f);
        // One compound per bone, shared by all the ragdolls.
        btCollisionShape* boneShapes[HumanoidRagdoll::kMuscleCount];
        for (int b = 0; b < HumanoidRagdoll::kMuscleCount; ++b) {
            const BulletBone& bone = kBones[b];
            btCollisionShape* shape = nullptr;
            // Bullet takes half extents for a box, the table holds full ones.
            if (bone.shape == 0) shape = new btBoxShape(bone.size * 0.5f);
            // Bullet's capsule height leaves out the round caps, so two radii come off the total:
            // an upper arm of 0.34 with radius 0.06 gets 0.22.
            if (bone.shape == 1) shape = new btCapsuleShape(bone.size.x(), bone.size.y() - 2 * bone.size.x());
            if (bone.shape == 2) shape = new btSphereShape(bone.size.x());
            // The collider sits off the bone's origin: a compound places it.
            auto* compound = new btCompoundShape();
            btTransform offset = btTransform::getIdentity();
            offset.setOrigin(bone.center);
            compound->addChildShape(offset, shape);
            // A compound does not delete its children, so the inner shape needs an owner as well.
            shapes.emplace_back(shape);
            shapes.emplace_back(compound);
            boneShapes[b] = compound;
        }
        const std::vector<Vector3> starts = StartPositions(count);
        const int falling = count / 6;
        for (int i = 0; i < count; ++i) {
            Ragdoll r;
            const Vector3 s = starts[static_cast<std::size_t>(i)];
            r.position = {s.x, s.y, s.z};
            // The choice of falling enemies and the phases repeat those of OurWave, so the same
            // enemies drop on the same steps in both worlds.
            r.falls = i >= count - falling;
            r.phase = (i * 7) % kDropCycle;
            btVector3 origin[HumanoidRagdoll::kMuscleCount];
            for (int b = 0; b < HumanoidRagdoll::kMuscleCount; ++b) {
                const BulletBone& bone = kBones[b];
                // No bone is rotated when standing, so plain addition gives its origin. A left
                // lower leg ends up at 1.0 - 0.05 - 0.46 = 0.49.
                origin[b] = (bone.parent < 0 ? btVector3(0, 0, 0) : origin[bone.parent]) + bone.joint;
                r.standing[b].setIdentity();
                r.standing[b].setOrigin(origin[b]);
                btTransform at = r.standing[b];
                at.setOrigin(at.getOrigin() + r.position);
                btRigidBody* body = AddBody(r.falls ? bone.mass : 0, boneShapes[b], at);
                body->setFriction(0.8f);
                body->setDamping(0.0f, 0.3f);
                if (!r.falls) {
                    // A kinematic body has its place read from its motion state at every step,
                    // which is how Step() moves the walkers.
                    body->setCollisionFlags(body->getCollisionFlags() |
                                            btCollisionObject::CF_KINEMATIC_OBJECT);
                    // A sleeping kinematic body would no longer have its motion state read, so
                    // walkers are kept awake.
                    body->setActivationState(DISABLE_DEACTIVATION);
                }
                r.parts[b] = body;
                // Walkers need no joints, because Step() places each of their parts directly.
                if (bone.parent < 0 || !r.falls) continue;
                btRigidBody* parent = r.parts[bone.parent];
                btTransform inParent = btTransform::getIdentity();
                // The joint sits at the bone's offset in the parent's frame and at the origin in
                // the child's own frame.
                inParent.setOrigin(bone.joint);
                btTransform inChild = btTransform::getIdentity();
                if (bone.hinge) {
                    // Knees and elbows bend about the x axis of both bodies. The sign of the
                    // limits sets the direction: elbows go from -140 to 0 degrees, knees from 0 to
                    // 140.
                    auto* hinge =
                        new btHingeConstraint(*parent, *body, inParent.getOrigin(), btVector3(0, 0, 0),
                                              btVector3(1, 0, 0), btVector3(1, 0, 0));
                    hinge->setLimit(bone.a * SIMD_RADS_PER_DEG, bone.b * SIMD_RADS_PER_DEG);
                    joints.emplace_back(hinge);
                } else {
                    // The cone-twist constraint twists about its frames' x axis: turn x onto the bone (y).
                    btTransform frameA = inParent, frameB = inChild;
                    frameA.getBasis().setEulerZYX(0, 0, SIMD_HALF_PI);
                    // Both frames get the same quarter turn, so the standing pose counts as zero
                    // swing and zero twist.
                    frameB.getBasis().setEulerZYX(0, 0, SIMD_HALF_PI);
                    auto* cone = new btConeTwistConstraint(*parent, *body, frameA, frameB);
                    const float swing = std::min(bone.a, 179.0f) * SIMD_RADS_PER_DEG;
                    // Equal swing limits in both directions give a round cone.
                    cone->setLimit(swing, swing, std::min(bone.b, 179.0f) * SIMD_RADS_PER_DEG);
                    joints.emplace_back(cone);
                }
                // The flag turns off collisions between the two joined bodies, whose shapes meet
                // at the joint.
                world.addConstraint(joints.back().get(), true);
            }
            ragdolls.push_back(r);
        }
    }

    // Creates a body, keeps its ownership here and adds it to the world. Mass 0 leaves the inertia
    // at zero, which Bullet takes as a body that forces cannot move.
    btRigidBody* AddBody(float mass, btCollisionShape* shape, const btTransform& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        // The motion state comes first because the body is constructed with a pointer to it and
        // takes its starting place from it.
        states.push_back(std::make_unique<btDefaultMotionState>(at));
        bodies.push_back(std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, states.back().get(), shape, inertia)));
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    }

    // Bullet's counterpart of WaveDriver::Update() followed by the physics step. Walkers are moved
    // and due ragdolls are reset before the world advances, so the step already sees the new
    // places.
    void Step() {
        ++step;
        for (Ragdoll& r : ragdolls) {
            if (!r.falls) {
                r.position.setZ(r.position.z() - kWalkSpeed * kStep);
                if (r.position.z() < 0) r.position.setZ(r.position.z() + roadLength);
                for (int b = 0; b < HumanoidRagdoll::kMuscleCount; ++b) {
                    btTransform at = r.standing[b];
                    at.setOrigin(at.getOrigin() + r.position);
                    // Only the motion state is written; the world fetches it when the step begins.
                    r.parts[b]->getMotionState()->setWorldTransform(at);
                }
                continue;
            }
            if ((step + r.phase) % kDropCycle != 0) continue;
            for (int b = 0; b < HumanoidRagdoll::kMuscleCount; ++b) {
                btTransform at = r.standing[b];
                at.setOrigin(at.getOrigin() + r.position);
                btRigidBody* body = r.parts[b];
                // Bullet does not read a dynamic body's motion state back, so the body itself has
                // to be moved, and the motion state is set to agree with it.
                body->setWorldTransform(at);
                body->getMotionState()->setWorldTransform(at);
                // Without this the ragdoll would start its new fall with the speed left over from
                // the last one.
                body->setLinearVelocity({0, 0, 0});
                body->setAngularVelocity({0, 0, 0});
                // A ragdoll that came to rest may be asleep and would otherwise hang where it was
                // placed.
                body->activate(true);
            }
            // Comes after the loop, because clearing the velocities would wipe out the push. The
            // second vector is an offset from the body's centre of mass, not a place in the world.
            r.parts[1]->applyImpulse({0, 0, 30}, {0, 0.4f, 0});
        }
        // With 0 as the substep limit, Bullet takes one step of exactly the given length instead
        // of dividing time into its own fixed steps, which matches our single physics step per
        // frame.
        world.stepSimulation(kStep, 0);
    }
};

void BulletRagdolls(benchmark::State& state) {
    BulletWave wave(static_cast<int>(state.range(0)));
    for (int i = 0; i < 3 * kDropCycle; ++i)
        wave.Step();
    for (auto _ : state)
        wave.Step();
}

// PrintSummary() looks results up by these function names and arguments, so a renamed benchmark or
// another count has to be changed there too.
BENCHMARK(Wave)->Unit(benchmark::kMicrosecond)->Arg(300)->Arg(600);
BENCHMARK(OursRagdolls)->Unit(benchmark::kMicrosecond)->Arg(300)->Arg(600);
BENCHMARK(BulletRagdolls)->Unit(benchmark::kMicrosecond)->Arg(300)->Arg(600);

// After the usual table, the comparisons: ours against Bullet, and 600 against 300.
void PrintSummary(const SummaryReporter& times) {
    for (const char* n : {"300", "600"}) {
        const double ours = times.Time("OursRagdolls", n), bullet = times.Time("BulletRagdolls", n);
        // A ratio is printed only when both times are positive, which also rules out dividing by
        // zero.
        if (ours > 0 && bullet > 0)
            std::printf("ragdolls/%s  ours %9.1f us   Bullet %9.1f us   ours/Bullet %.3f\n", n, ours, bullet,
                        ours / bullet);
    }
    for (const char* what : {"Wave", "OursRagdolls", "BulletRagdolls"}) {
        // Twice the enemies on twice the road: a ratio near 2 means the cost grows in proportion,
        // a clearly higher one that it grows faster.
        const double a = times.Time(what, 300), b = times.Time(what, 600);
        if (a > 0 && b > 0) std::printf("%-15s 600 against 300: %.2f\n", what, b / a);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // A main of its own, in place of the library's macro, lets this reporter print the comparisons
    // from real time.
    SummaryReporter reporter(SummaryReporter::Clock::Real, PrintSummary);
    return RunBenchmarks(argc, argv, reporter);
}
