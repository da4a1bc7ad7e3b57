/*
 * Switches the moving state and wipes the trail, if there is one; the actual motion is left to
 * subclasses, which read the flag.
 */
#include "Core/Movement/BaseMovement.h"

namespace Core::Movement {

void BaseMovement::Awake() {
    if (_autoStart) StartMovement();
}

void BaseMovement::StartMovement() {
    ClearTrail();
    _isMoving = true;
}

void BaseMovement::StopMovement() {
    ClearTrail();
    _isMoving = false;
}

void BaseMovement::ClearTrail() {
    if (_trail) _trail->Clear();
}

}  // namespace Core::Movement
