/*
 * Gates hit effects by the game times of earlier ones. TrySpawnEffect asks CheckSpawnTimes first,
 * and records the time only once a pooled effect is in hand, so a spawn without template, pool
 * manager or copy does not count against the limit. The check stops at the first old entry, which
 * relies on the newest-first order that inserting at the front keeps.
 */
#include "Game/HitEffectsManager.h"

#include <algorithm>

#include "Game/RunnerPoolManager.h"
#include "platform/core/Time.h"
#include "platform/scene/Transform.h"

namespace Game {

namespace {
// Effects on one body at once: a few per tenth of a second, each shown for a fraction of a second.
constexpr std::size_t kEffectsOnABody = 16;
}  // namespace

void HitEffectsManager::Awake() {
    spawnedTimes.reserve(static_cast<std::size_t>(std::max(effectsLimitCount, 1)) + 1);
    transform().ReserveChildren(kEffectsOnABody);
}

void HitEffectsManager::TrySpawnEffect(platform::GameObject* effectTemplate,
                                       platform::Vector3 effectPosition) {
    if (!CheckSpawnTimes(effectsLimitCount, effectsLimitTime, true)) return;
    RunnerPoolManager* pools = RunnerPoolManager::Instance();
    platform::GameObject* effect = effectTemplate && pools ? pools->GetNewEffect(*effectTemplate) : nullptr;
    if (!effect) return;
    effect->transform().SetParent(&transform(), true);
    effect->transform().SetPosition(effectPosition);
    spawnedTimes.insert(spawnedTimes.begin(), platform::Time::time());
}

bool HitEffectsManager::CheckSpawnTimes(int maxCount, float timeInterval, bool clear) {
    if (maxCount < 2) {
        if (clear) spawnedTimes.clear();
        return false;
    }
    const float now = platform::Time::time();
    const std::size_t toLook = static_cast<std::size_t>(maxCount - 1);
    for (std::size_t looked = 0; looked < toLook; ++looked) {
        if (looked >= spawnedTimes.size()) return true;  // fewer effects than the limit: nothing dropped
        // With a count of 2 and a window of 0.1, a hit 0.05 s after the last effect is refused,
        // one 0.15 s after it passes.
        if (now - spawnedTimes[looked] > timeInterval) {
            if (clear) spawnedTimes.resize(looked + 1);
            return true;
        }
    }
    if (clear && spawnedTimes.size() > toLook) spawnedTimes.resize(toLook);
    return false;
}

}  // namespace Game
