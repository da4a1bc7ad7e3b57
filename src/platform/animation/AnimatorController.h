#pragma once
// What an animator plays: its states (each a clip at a speed), its parameters (numbers that game code
// sets; a trigger is a parameter that a transition consumes), and the transitions between states. A
// transition leaves its `from` state ("" or "*": any state) for `to` when all its conditions hold:
// its trigger was set, its parameter compares with the threshold as asked, and the state has played
// `exitTime` times its clip's length (when given); it cross-fades over `duration` seconds. Transitions
// are tried in the order authored; the first that holds is taken.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/assets/Asset.h"
#include "platform/assets/EnumNames.h"

namespace platform {

enum class AnimatorCondition { None, Greater, Less, True, False };

template <>
struct EnumNames<AnimatorCondition> {
    static constexpr std::array<std::string_view, 5> names{"None", "Greater", "Less", "True", "False"};
};

struct AnimatorState {
    std::string name;
    AnimationClip* clip = nullptr;
    float speed = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("clip", clip);
        v("speed", speed);
    }
};

struct AnimatorTransition {
    std::string from;  // "" or "*": any state
    std::string to;
    std::string trigger;
    std::string parameter;
    AnimatorCondition condition = AnimatorCondition::None;
    float threshold = 0.0f;
    float exitTime = -1.0f;  // below 0: none
    float duration = 0.15f;

    template <class V>
    void Fields(V& v) {
        v("from", from);
        v("to", to);
        v("trigger", trigger);
        v("parameter", parameter);
        v("condition", condition);
        v("threshold", threshold);
        v("exitTime", exitTime);
        v("duration", duration);
    }
};

class AnimatorController : public Asset {
public:
    const std::vector<std::string>& Parameters() const { return _parameters; }
    const std::vector<AnimatorState>& States() const { return _states; }
    const std::vector<AnimatorTransition>& Transitions() const { return _transitions; }
    // The state played first: the authored one, or the first state.
    const std::string& DefaultState() const { return _defaultState; }

    template <class V>
    void Fields(V& v) {
        v("_parameters", _parameters);
        v("_states", _states);
        v("_transitions", _transitions);
        v("_defaultState", _defaultState);
    }

private:
    std::vector<std::string> _parameters;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    std::string _defaultState;
};

}  // namespace platform
