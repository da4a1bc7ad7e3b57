#pragma once
// Stands in for the player's finger in headless play: before every frame it looks around the hero,
// picks where across the road the hero should be (clear of the nearest threat, else under the nearest
// experience orb, else near the middle) and drags towards it. Its touches go into the engine's input as a
// window's or a page's would, so the game's touch processor slides the hero, and a replay that recorded
// the input plays them back without the bot.

#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Layers.h"
#include "platform/scene/ObjRef.h"

class Player;
namespace platform {
class Collider;
class Input;
}

namespace runner {

class SteeringBot {
public:
    // Where its finger starts a drag, as a share of the screen from the bottom-left: the lower middle,
    // under the upgrade cards and clear of the HUD.
    static constexpr float kGripX = 0.5f, kGripY = 0.22f;
    // A drag that would leave this share of the screen's width lifts and grips again in the middle.
    static constexpr float kEdge = 0.06f;
    // How fast a thumb slides the hero, in metres across the road per second.
    static constexpr float kSlideSpeed = 9.0f;
    // What it looks at: threats and orbs within this distance of the hero, from a little behind it.
    static constexpr float kSightRadius = 28.0f;
    static constexpr float kBehind = 1.5f;
    // A threat this close across the road (metres) is dodged; orbs and the middle are sought otherwise.
    static constexpr float kClearance = 2.6f;

    // The choices left to chance (which way to dodge a threat dead ahead, where to idle) follow from
    // `seed` alone; the bot has its own generator, so it does not change the game's random numbers.
    explicit SteeringBot(std::uint32_t seed = 0) : _draws(seed) {}

    // Before every frame, with the frame's length: moves, lifts or puts down its finger on `input`. While
    // the game is paused (a level-up, a level end, the death screen) the finger is off the screen.
    void Step(platform::Input& input, float frameTime);

    // Where it last wanted the hero, across the road (metres); for tests and the status line.
    float targetX() const { return _targetX; }
    bool touching() const { return _touching; }

private:
    // The hero's place across the road that it aims for, given what it sees.
    float ChooseTarget(const Player& player, float bandHalfWidth);
    // Every collider of `mask` within sight of the hero.
    std::span<platform::Collider* const> Look(const platform::Vector3& hero, platform::LayerMask mask);
    void Lift(platform::Input& input);
    // In [0, 1], the same on every platform (the standard distributions are not).
    float Draw01();

    std::minstd_rand _draws;
    platform::ObjRef<Player> _player;
    bool _touching = false;
    platform::Vector2 _finger{0.0f};
    float _targetX = 0.0f;
    float _idleX = 0.0f;
    float _idleSeconds = 0.0f;
    int _dodgeSide = 1;
    std::vector<float> _threatsX;  // kept between frames, so a frame does not allocate
    std::vector<platform::Collider*> _seen;
};

}  // namespace runner
