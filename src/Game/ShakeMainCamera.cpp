/*
 * Starts a shake through the shared manager on enable; without a manager nothing happens.
 */
#include "Game/ShakeMainCamera.h"

#include "Game/MainCameraShakeManager.h"

namespace Game {

void ShakeMainCamera::OnEnable() {
    if (MainCameraShakeManager* manager = MainCameraShakeManager::Instance())
        manager->StartShake(duration, amplitude);
}

}  // namespace Game
