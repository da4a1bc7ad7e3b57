/*
 * Turns hits and effect requests into events and keeps no health itself, so a hit has no result
 * unless the body's owner has subscribed.
 */
#include "gameplay/DamageReceiver.h"

void DamageReceiver::Awake() {
    if (!groupParent) groupParent = &gameObject();
}

void DamageReceiver::ReceiveDamage(float damage) {
    Damaged.Raise(_damageMultiplier * damage);
}

void DamageReceiver::RequestHitEffect(platform::GameObject* hitEffect, platform::Vector3 hitPosition,
                                      bool forced) {
    platform::GameObject* effect = hitEffect;
    if (!forced && hitEffectOverride) effect = hitEffectOverride.get();
    HitEffectRequested.Raise(effect, hitPosition);
}
