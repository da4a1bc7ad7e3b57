#include "Game/RunnerPoolManager.h"

#include "platform/scene/Singleton.h"

namespace Game {

using Registry = platform::Singleton<RunnerPoolManager>;

RunnerPoolManager* RunnerPoolManager::Instance() {
    return Registry::Instance();
}

void RunnerPoolManager::Awake() {
    Registry::Register(*this, "there is more than one instance of RunnerPoolManager");
}

void RunnerPoolManager::OnDestroy() {
    Registry::Unregister(*this);
}

void RunnerPoolManager::ReleaseAll() {
    // The enemy, effect and charge pools are released here, in that order, once they exist.
    StopAllRoutines();
}

}  // namespace Game
