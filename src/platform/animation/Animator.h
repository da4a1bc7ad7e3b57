#pragma once
// Plays an animator controller on the transforms below its object: each frame it advances the current
// state by the frame's game time times its playback speed, takes the first transition whose conditions
// hold, cross-fades from the state it left, and writes the local rotations (and the positions that any
// clip keys) of the bones its clips name. Bones a state's clip does not key hold their pose from when
// the animator first ran. Switched off, it leaves the pose where it is.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"
#include "platform/scene/Transform.h"

namespace platform {

class Animator : public Behaviour {
public:
    AnimatorController* controller() const { return _controller; }
    void SetController(AnimatorController* controller);

    // Playback speed, a factor on game time (0 holds the pose).
    float speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    // Parameters by name; an unknown name logs a warning and changes nothing.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1.0f : 0.0f); }
    float GetFloat(std::string_view name) const;

    // Switches to a state now (no fade) or over `duration` seconds; an unknown name logs a warning.
    void Play(std::string_view state);
    void CrossFade(std::string_view state, float duration);

    // The current state's name ("" before the controller is bound) and its seconds played.
    const std::string& currentState() const;
    float stateTime() const { return _time; }
    bool IsInTransition() const { return _previous >= 0; }

    void Awake() override;
    // One frame of play: advance, transition, pose. The animation system calls it for every animator
    // that is switched on, before the scene's Update.
    void Step();

    std::string TypeName() const override { return "Animator"; }

    template <class V>
    void Fields(V& v) {
        v("_controller", _controller);
        v("_speed", _speed);
    }

private:
    struct Bone {
        ObjRef<Transform> transform;
        Vector3 restPosition{0.0f};
        Quaternion restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool positioned = false;  // some clip keys its position
    };
    struct Transition {
        int from = -1;  // -1: any state
        int to = -1;
        int trigger = -1;    // parameter index
        int parameter = -1;  // parameter index
    };

    void Bind();
    int StateIndex(std::string_view name) const;
    int ParameterIndex(std::string_view name) const;
    void Advance(float delta);
    void TakeTransition();
    bool Holds(const AnimatorTransition& authored, const Transition& bound) const;
    void Enter(int state, float fadeDuration);
    void FindBoneTransforms();
    void SamplePose(int state, float time, std::vector<Vector3>& positions, std::vector<Quaternion>& rotations);
    void WritePose();

    AnimatorController* _controller = nullptr;
    float _speed = 1.0f;

    bool _bound = false;
    std::vector<Bone> _bones;
    std::vector<Transform*> _boneTransforms;  // per bone, found at the start of each step (nullptr: gone)
    std::vector<std::int32_t> _trackBones;      // per state, per track of its clip: the bone, or -1
    std::vector<std::uint32_t> _stateTracks;    // per state: where its tracks start in _trackBones
    std::vector<TrackCursor> _cursors;          // beside _trackBones: where each track was last sampled
    std::vector<Transition> _transitions;
    std::vector<float> _parameters;
    std::vector<Vector3> _positions, _fromPositions;  // per bone, reused every frame
    std::vector<Quaternion> _rotations, _fromRotations;
    // The last look at the transitions found none to take, and none can hold before a parameter or
    // the state changes (none of those from this state waits on its exit time): looking again is skipped.
    bool _settled = false;
    int _state = -1;
    float _time = 0.0f;
    int _previous = -1;  // the state faded from, -1 when not fading
    float _previousTime = 0.0f;
    float _fade = 0.0f;
    float _fadeDuration = 0.0f;
};

}  // namespace platform
