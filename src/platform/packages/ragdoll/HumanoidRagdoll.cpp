/*
 * Creates the body from one table, kBones, in up to two passes over it: first the optional tree of
 * bare pose bones, then the muscles with collider, rigid body and joint limits. Both trees nest by
 * the same parent indices, so a bone and its muscle share name, index and local position. The
 * controller goes on last, when the whole tree of muscles stands, and the returned struct only
 * points at objects created in the scene.
 */
#include "platform/packages/ragdoll/HumanoidRagdoll.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

enum class Shape { Box, Capsule, Sphere };

struct Bone {
    const char* name;
    // Must be smaller than the bone's own index: Build goes through the table once and looks the
    // parent up among the objects already made, so a later one would still be a null pointer.
    int parent;           // index in kBones, -1 for the root
    // Offsets add up along the chain: LowerArmL ends at y 1.0 + 0.1 + 0.44 - 0.32 = 1.22 above the
    // ragdoll's root.
    Vector3 joint;        // the bone's origin under its parent
    Shape shape;
    Vector3 center;       // of the collider, in the bone's space
    Vector3 size;         // box: size; capsule: radius, height; sphere: radius
    float mass;
    MuscleJoint kind;
    Vector3 axis;         // twist or hinge axis
    // Build reads the pair by `kind`, so changing a bone's kind means rewriting both numbers: 85,
    // 60 is a swing and a twist, -140, 0 a range of angles.
    float limitA, limitB; // ball: swing, twist; hinge: min, max (degrees)
};

// Limbs hang along -y from their joints; elbows bend forwards (negative about x), knees backwards.
const Bone kBones[HumanoidRagdoll::kMuscleCount] = {
    {"Pelvis", -1, {0, 1.0f, 0}, Shape::Box, {0, 0, 0}, {0.34f, 0.2f, 0.2f}, 10, MuscleJoint::Ball, {0, 1, 0}, 180, 180},
    {"Spine", 0, {0, 0.1f, 0}, Shape::Box, {0, 0.24f, 0}, {0.4f, 0.46f, 0.22f}, 10, MuscleJoint::Ball, {0, 1, 0}, 30, 25},
    {"Head", 1, {0, 0.5f, 0}, Shape::Sphere, {0, 0.15f, 0}, {0.15f, 0, 0}, 4, MuscleJoint::Ball, {0, 1, 0}, 40, 50},
    {"UpperArmL", 1, {-0.26f, 0.44f, 0}, Shape::Capsule, {0, -0.16f, 0}, {0.06f, 0.34f, 0}, 2, MuscleJoint::Ball, {0, 1, 0}, 85, 60},
    {"LowerArmL", 3, {0, -0.32f, 0}, Shape::Capsule, {0, -0.16f, 0}, {0.05f, 0.32f, 0}, 1.5f, MuscleJoint::Hinge, {1, 0, 0}, -140, 0},
    {"UpperArmR", 1, {0.26f, 0.44f, 0}, Shape::Capsule, {0, -0.16f, 0}, {0.06f, 0.34f, 0}, 2, MuscleJoint::Ball, {0, 1, 0}, 85, 60},
    {"LowerArmR", 5, {0, -0.32f, 0}, Shape::Capsule, {0, -0.16f, 0}, {0.05f, 0.32f, 0}, 1.5f, MuscleJoint::Hinge, {1, 0, 0}, -140, 0},
    {"UpperLegL", 0, {-0.12f, -0.05f, 0}, Shape::Capsule, {0, -0.23f, 0}, {0.08f, 0.48f, 0}, 5, MuscleJoint::Ball, {0, 1, 0}, 70, 30},
    {"LowerLegL", 7, {0, -0.46f, 0}, Shape::Capsule, {0, -0.22f, 0}, {0.065f, 0.46f, 0}, 3, MuscleJoint::Hinge, {1, 0, 0}, 0, 140},
    {"UpperLegR", 0, {0.12f, -0.05f, 0}, Shape::Capsule, {0, -0.23f, 0}, {0.08f, 0.48f, 0}, 5, MuscleJoint::Ball, {0, 1, 0}, 70, 30},
    {"LowerLegR", 9, {0, -0.46f, 0}, Shape::Capsule, {0, -0.22f, 0}, {0.065f, 0.46f, 0}, 3, MuscleJoint::Hinge, {1, 0, 0}, 0, 140},
};

void AddCollider(GameObject& object, const Bone& bone) {
    switch (bone.shape) {
        case Shape::Box: {
            auto& box = object.AddComponent<BoxCollider>();
            box.SetCenter(bone.center);
            box.SetSize(bone.size);
            break;
        }
        case Shape::Capsule: {
            auto& capsule = object.AddComponent<CapsuleCollider>();
            capsule.SetCenter(bone.center);
            capsule.SetRadius(bone.size.x);
            capsule.SetHeight(bone.size.y);
            break;
        }
        case Shape::Sphere: {
            auto& sphere = object.AddComponent<SphereCollider>();
            sphere.SetCenter(bone.center);
            sphere.SetRadius(bone.size.x);
            break;
        }
    }
}

}  // namespace

// Same names in the same order as kBones, kept by hand: a bone added there needs a name here and a
// higher kMuscleCount.
const char* const HumanoidRagdoll::kMuscleNames[kMuscleCount] = {
    "Pelvis", "Spine", "Head", "UpperArmL", "LowerArmL", "UpperArmR", "LowerArmR",
    "UpperLegL", "LowerLegL", "UpperLegR", "LowerLegR"};

HumanoidRagdoll HumanoidRagdoll::Build(Scene& scene, Transform& parent, bool withPose) {
    HumanoidRagdoll built;
    Transform* bones[kMuscleCount] = {};
    // Built before the muscles, because each muscle is given its bone as target in the loop below.
    if (withPose) {
        built.pose = &scene.CreateObject("Pose", &parent).transform();
        for (int i = 0; i < kMuscleCount; ++i) {
            const Bone& bone = kBones[i];
            Transform& above = bone.parent < 0 ? *built.pose : *bones[bone.parent];
            bones[i] = &scene.CreateObject(bone.name, &above).transform();
            bones[i]->SetLocalPosition(bone.joint);
        }
    }
    GameObject& root = scene.CreateObject("Ragdoll", &parent);
    const bool wasActive = root.activeSelf();
    root.SetActive(false);  // the controller finds its muscles once they are all there
    Transform* muscles[kMuscleCount] = {};
    for (int i = 0; i < kMuscleCount; ++i) {
        const Bone& bone = kBones[i];
        Transform& above = bone.parent < 0 ? root.transform() : *muscles[bone.parent];
        GameObject& object = scene.CreateObject(bone.name, &above);
        muscles[i] = &object.transform();
        // Placed before the muscle is added, as MuscleCollision::Awake takes the local placement
        // it finds as the rest pose.
        object.transform().SetLocalPosition(bone.joint);
        AddCollider(object, bone);
        object.AddComponent<Rigidbody>().SetMass(bone.mass);
        auto& muscle = object.AddComponent<MuscleCollision>();
        if (bone.kind == MuscleJoint::Hinge)
            muscle.SetHingeLimits(bone.axis, bone.limitA, bone.limitB);
        else
            muscle.SetBallLimits(bone.axis, bone.limitA, bone.limitB);
        // No controller is attached yet, so this just stores the target;
        // RagdollController::FindMuscles copies it later.
        if (withPose) muscle.SetTarget(bones[i]);
    }
    built.ragdoll = &root.AddComponent<RagdollController>();
    root.SetActive(wasActive);
    return built;
}

}  // namespace platform
