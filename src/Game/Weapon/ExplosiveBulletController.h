#pragma once
// A shell: flies like a bullet and, at its first contact, stops and explodes: damage to everything in
// its radius, one frame later a push on the ragdoll muscles there that falls off with distance, the
// explosion effect, the shell hidden, and removal once the explosion has lasted its time.

#include <span>
#include <vector>

#include "Game/Weapon/BulletController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjRef.h"

namespace Game::Weapon {

class ExplosiveBulletController : public BulletController {
public:
    // Set by the blast; further contacts before it each start another explosion.
    bool exploded = false;

    // Room for a usual blast's results and the groups it damages, made with the copy (a pool's warm-up),
    // not at its first blast.
    void Awake() override;
    void ResetState() override;
    void OnTriggerEnter(platform::Collider& other) override;

    // The push factor of a muscle body at distance d from a blast of radius r: 1 - d²/r², unclamped.
    static float Falloff(float distance, float radius);

    std::string TypeName() const override { return "ExplosiveBulletController"; }

    template <class V>
    void Fields(V& v) {
        v("_hideAfterExplosion", _hideAfterExplosion);
    }

private:
    // The explosion's steps after the contact's damage, on timers of this shell (stopped with its
    // routines), so a shell allocates no routine per explosion.
    static void ExplosionFrameLater(platform::Component& self);
    static void ExplosionOver(platform::Component& self);
    // Every collider of the charge's layers touching the sphere, in creation order, in the shell's kept
    // list (valid until the next call).
    std::span<platform::Collider* const> CollidersInSphere(const platform::Vector3& center, float radius);
    void DamageInSphere();
    void PushInSphere();
    void Blast();

    platform::ObjRef<platform::GameObject> _hideAfterExplosion;
    std::vector<platform::Collider*> _inSphere;
};

}  // namespace Game::Weapon
