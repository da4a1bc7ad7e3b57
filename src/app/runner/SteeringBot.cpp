#include "app/runner/SteeringBot.h"

#include <algorithm>
#include <cmath>

#include "Game/Weapon/ChargeController.h"
#include "gameplay/Player.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace runner {
namespace {

constexpr int kFinger = 1;

platform::LayerMask MaskOf(const char* layerName) {
    const int layer = platform::Layers::NameToLayer(layerName);
    return {layer < 0 ? 0u : 1u << layer};
}

// Something that hurts the hero: an enemy's body, or a charge that can hit the hero's layer.
bool IsThreat(const platform::Collider& collider, int heroLayer, int chargeLayer) {
    if (collider.gameObject().layer() != chargeLayer) return true;
    const auto* charge = collider.gameObject().GetComponentInParent<Game::Weapon::ChargeController>();
    return charge && charge->CheckLayerCollision(heroLayer);
}

}  // namespace

void SteeringBot::Step(platform::Input& input, float frameTime) {
    if (!platform::Engine::HasCurrent()) return;
    if (!_player) _player = platform::Engine::Current().scene().FindObjectOfType<Player>();
    const Player* player = _player.get();
    if (!player || platform::Time::timeScale() <= 0.0f || player->Hp01() <= 0.0f) {
        Lift(input);
        return;
    }
    const float bandWidth = player->config() ? player->config()->MovingZoneWidth() : 8.0f;
    _idleSeconds -= frameTime;
    _targetX = ChooseTarget(*player, bandWidth / 2.0f);

    const float heroX = player->transform().position().x;
    const float step = std::clamp(_targetX - heroX, -kSlideSpeed * frameTime, kSlideSpeed * frameTime);
    const float width = static_cast<float>(input.screenWidth());
    if (!_touching) {
        if (std::abs(_targetX - heroX) < 0.05f) return;
        _finger = {kGripX * width, kGripY * static_cast<float>(input.screenHeight())};
        input.TouchDown(kFinger, _finger);  // the first frame of a drag does not move the hero
        _touching = true;
        return;
    }
    if (step == 0.0f) return;
    const float fingerX = _finger.x + step / bandWidth * width;
    if (fingerX < kEdge * width || fingerX > (1.0f - kEdge) * width) {
        Lift(input);  // and grip again in the middle next frame
        return;
    }
    _finger.x = fingerX;
    input.TouchMove(kFinger, _finger);
}

std::span<platform::Collider* const> SteeringBot::Look(const platform::Vector3& hero, platform::LayerMask mask) {
    // Into storage kept between frames; a full buffer may have cut the list short, so it grows and looks again.
    if (_seen.empty()) _seen.resize(256);
    for (;;) {
        const std::size_t n = platform::Physics::OverlapSphereNonAlloc(hero, kSightRadius, _seen, mask);
        if (n < _seen.size()) return {_seen.data(), n};
        _seen.resize(_seen.size() * 2);
    }
}

float SteeringBot::ChooseTarget(const Player& player, float bandHalfWidth) {
    const platform::Vector3 hero = player.transform().position();
    const int heroLayer = player.gameObject().layer();
    const int chargeLayer = platform::Layers::NameToLayer("Charge");
    const platform::LayerMask threatMask{MaskOf("Enemy").value | MaskOf("Charge").value};
    const platform::LayerMask orbMask = MaskOf("Collectable");
    auto planarDistance = [&](const platform::Vector3& p) { return std::hypot(p.x - hero.x, p.z - hero.z); };
    // One look for threats and orbs alike.
    const std::span<platform::Collider* const> seen = Look(hero, {threatMask.value | orbMask.value});

    // The nearest threat in the hero's lane; the lanes of all threats ahead.
    const platform::Collider* threat = nullptr;
    platform::Vector3 threatAt{0.0f};
    float threatDistance = kSightRadius;
    _threatsX.clear();
    if (_threatsX.capacity() < _seen.size()) _threatsX.reserve(_seen.size());  // room for all it saw
    for (const platform::Collider* collider : seen) {
        if (!threatMask.Contains(collider->gameObject().layer())) continue;
        const platform::Vector3 p = collider->bounds().center;
        if (p.z < hero.z - kBehind || !IsThreat(*collider, heroLayer, chargeLayer)) continue;
        _threatsX.push_back(p.x);
        if (std::abs(p.x - hero.x) >= kClearance) continue;
        if (const float d = planarDistance(p); d < threatDistance) {
            threat = collider;
            threatAt = p;
            threatDistance = d;
        }
    }
    if (threat) {
        // Away from it, to whichever side the hero already leans (a coin toss when dead ahead); the
        // other side when that one runs off the band.
        const float across = hero.x - threatAt.x;
        int side = across > 0.1f ? 1 : across < -0.1f ? -1 : _dodgeSide;
        float target = threatAt.x + static_cast<float>(side) * kClearance * 1.25f;
        if (std::abs(target) > bandHalfWidth) {
            side = -side;
            target = threatAt.x + static_cast<float>(side) * kClearance * 1.25f;
        }
        _dodgeSide = side;
        return std::clamp(target, -bandHalfWidth, bandHalfWidth);
    }
    _dodgeSide = _draws() % 2 ? 1 : -1;
    // Somewhere else is sought only through clear lanes: a place in a threat's lane is not worth it.
    auto clear = [&](float x) {
        return std::none_of(_threatsX.begin(), _threatsX.end(),
                            [&](float t) { return std::abs(t - x) < kClearance; });
    };

    // The nearest orb that is still ahead.
    const platform::Collider* orb = nullptr;
    float orbDistance = kSightRadius;
    for (const platform::Collider* collider : seen) {
        if (!orbMask.Contains(collider->gameObject().layer())) continue;
        const platform::Vector3 p = collider->bounds().center;
        if (p.z < hero.z - kBehind) continue;
        if (const float d = planarDistance(p); d < orbDistance) {
            orb = collider;
            orbDistance = d;
        }
    }
    if (orb) {
        const float x = std::clamp(orb->bounds().center.x, -bandHalfWidth, bandHalfWidth);
        return clear(x) ? x : hero.x;
    }

    // Nothing in sight: wander about the middle, a new place every few seconds.
    if (_idleSeconds <= 0.0f) {
        _idleX = (Draw01() - 0.5f) * bandHalfWidth;
        _idleSeconds = 2.0f + 2.0f * Draw01();
    }
    return clear(_idleX) ? _idleX : hero.x;
}

float SteeringBot::Draw01() {
    return static_cast<float>(_draws() - std::minstd_rand::min()) /
           static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
}

void SteeringBot::Lift(platform::Input& input) {
    if (!_touching) return;
    input.TouchUp(kFinger, _finger);
    _touching = false;
}

}  // namespace runner
