/*
 * Two behaviours built on routines: one keeps copying a template, the other moves a copy and
 * destroys it when its time is up. The spawner hands its own speed and lifetime to each copy that
 * carries a DemoProjectile.
 */
#include "app/demo/DemoSpawner.h"

#include "platform/assets/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/Engine.h"

namespace app {

void DemoSpawner::Start() {
    if (!prefab) {
        platform::Log::Warning("The demo spawner has no template to copy", this);
        return;
    }
    StartRoutine(SpawnLoop());
}

platform::Routine DemoSpawner::SpawnLoop() {
    for (;;) {
        // Waiting comes first, so the first copy appears one interval after the start.
        co_await platform::WaitForSeconds(interval);
        // Checked again because the template may have gone during the wait.
        if (!prefab) co_return;
        const platform::Vector3 at =
            transform().position() + platform::Vector3(platform::Random::Range(-2.0f, 2.0f), 0, 0);
        platform::GameObject& copy = platform::Instantiate(*prefab, at, platform::math::kIdentity);
        if (auto* projectile = copy.GetComponent<DemoProjectile>()) {
            projectile->speed = speed;
            projectile->lifetime = lifetime;
        }
    }
}

void DemoProjectile::Start() {
    StartRoutine(Expire());
}

void DemoProjectile::Update() {
    transform().Translate(platform::Vector3(0, 0, -speed * platform::Time::deltaTime()),
                          platform::Space::World);
}

platform::Routine DemoProjectile::Expire() {
    co_await platform::WaitForSeconds(lifetime);
    platform::Destroy(gameObject());
}

}  // namespace app
