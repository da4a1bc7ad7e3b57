#pragma once
// Keeps the hero and the weapons it carries in the picture. On a screen too narrow to show the hero's
// whole band from where the camera was placed (a portrait phone, more so a tall one), the camera slides
// sideways with the hero, in proportion to the hero's place in the band and just as far as the hero's
// outer edge would otherwise leave the screen; at the band's middle it is where it was placed. On a
// screen wide enough (landscape, desktop) it never moves. It only adds its own sideways offset to the
// camera's position, so the camera noise and anything else that places the camera keep working.

#include "gameplay/Player.h"
#include "platform/render/Camera.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"

namespace Game {

class HeroCameraFollow : public platform::Behaviour {
public:
    void LateUpdate() override;
    void OnDisable() override;

    // The sideways offset the camera needs for a hero at `heroX` on a screen of `aspect` (width /
    // height): 0 when the band fits the picture.
    float FollowOffset(float heroX, float aspect) const;
    float AppliedOffset() const { return _applied; }

    std::string TypeName() const override { return "HeroCameraFollow"; }

    template <class V>
    void Fields(V& v) {
        v("_player", _player);
        v("_camera", _camera);
        v("_heroHalfWidth", _heroHalfWidth);
        v("_heroHeight", _heroHeight);
        v("_screenMargin", _screenMargin);
    }

private:
    platform::ObjRef<Player> _player;
    platform::ObjRef<platform::Camera> _camera;  // the camera on this object when none is named
    float _heroHalfWidth = 1.1f;  // from the hero's middle to the outer edge of its side weapons
    float _heroHeight = 2.4f;     // the top of what the hero carries
    float _screenMargin = 0.04f;  // of the picture's half width, kept free at its edges
    float _applied = 0.0f;
};

}  // namespace Game
