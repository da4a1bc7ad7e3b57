/*
 * Shifts the camera sideways as far as a narrow picture needs to keep the hero in view. LateUpdate
 * asks FollowOffset for the wanted shift and moves the camera by its difference from _applied, the
 * shift already in the camera's position; OnDisable takes it out again. Whatever changes one of
 * the two must change the other, or the camera drifts.
 */
#include "Game/HeroCameraFollow.h"

#include <algorithm>

#include "Configs/PlayerSettingsConfig.h"
#include "gameplay/Player.h"
#include "platform/core/Math.h"
#include "platform/core/PortableMath.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

namespace Game {

namespace {

// The assigned camera wins; otherwise the one on this object is used.
platform::Camera* CameraOf(const platform::ObjRef<platform::Camera>& named, const platform::Behaviour& self) {
    if (platform::Camera* camera = named.get()) return camera;
    return self.GetComponent<platform::Camera>();
}

}  // namespace

float HeroCameraFollow::FollowOffset(float heroX, float aspect) const {
    const Player* player = _player.get();
    const platform::Camera* camera = CameraOf(_camera, *this);
    if (!player || !camera || aspect <= 0.0f) return 0.0f;
    const float band = (player->config() ? player->config()->MovingZoneWidth() : 8.0f) * 0.5f;
    if (band <= 0.0f) return 0.0f;
    // The part of the hero nearest the camera (its top, towards the camera) sets the narrowest view.
    const platform::Transform& eye = camera->transform();
    // Measured from the unshifted place, so the current shift does not feed back into the next
    // one.
    const platform::Vector3 base = eye.position() - platform::Vector3{_applied, 0.0f, 0.0f};
    const platform::Vector3 hero = player->transform().position();
    const platform::Vector3 forward = eye.forward();
    const platform::Vector3 top{hero.x, hero.y + _heroHeight, hero.z - _heroHalfWidth * 0.5f};
    const float depth = std::min(platform::math::Dot(top - base, forward), platform::math::Dot(hero - base, forward));
    if (depth <= 0.0f) return 0.0f;
    // Portable maths: the camera's place decides what is visible, which is part of the game's state.
    const float halfView = depth * platform::math::Tan(camera->fieldOfView * 0.5f * platform::math::kDeg2Rad) * aspect;
    // With a half view of 4, a margin of 0.1 and a hero half-width of 0.6, the reach is 3. For a
    // band of 4 the share is then 0.25, so a hero at x = 4 shifts the camera by 1.
    const float reach = halfView * (1.0f - std::clamp(_screenMargin, 0.0f, 0.5f)) - _heroHalfWidth;
    if (reach >= band) return 0.0f;
    // Proportional: at the band's ends the hero's edge is at the picture's edge, in between it eases.
    const float share = 1.0f - std::max(reach, 0.0f) / band;
    return std::clamp(heroX, -band, band) * share;
}

void HeroCameraFollow::LateUpdate() {
    platform::Camera* camera = CameraOf(_camera, *this);
    const Player* player = _player.get();
    if (!camera || !player) return;
    const float aspect = static_cast<float>(platform::Screen::width()) /
                         static_cast<float>(std::max(platform::Screen::height(), 1));
    const float target = FollowOffset(player->transform().position().x, aspect);
    if (target == _applied) return;
    platform::Transform& eye = camera->transform();
    platform::Vector3 position = eye.position();
    // Adding only the difference keeps sideways movement that other code gave the camera.
    position.x += target - _applied;
    eye.SetPosition(position);
    _applied = target;
}

void HeroCameraFollow::OnDisable() {
    if (platform::Camera* camera = CameraOf(_camera, *this); camera && _applied != 0.0f) {
        platform::Transform& eye = camera->transform();
        platform::Vector3 position = eye.position();
        position.x -= _applied;
        eye.SetPosition(position);
    }
    _applied = 0.0f;
}

}  // namespace Game
