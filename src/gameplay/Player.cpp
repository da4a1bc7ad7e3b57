#include "gameplay/Player.h"

void Player::ResetState() {
    // The loadout (perks, weapons, anchors) and the magnet radius are reset here too once the hero carries them.
    _hp01 = 1.0f;
    _level = 1;
    _xp = 0.0f;
}
