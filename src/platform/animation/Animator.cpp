/*
 * Plays a controller's states on the bones below this object. Bind turns names into indices once
 * per controller, so that stepping works on flat arrays that share their indexing: slots per
 * track, bones, and transitions in authored order. Each Step advances the times, takes at most one
 * transition, samples the current state and, during a fade, the previous one, then writes the
 * blend to the transforms. Parameters set from outside only take effect through the transitions
 * checked in the next Step.
 */
#include "platform/animation/Animator.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

// currentState() returns a reference, so the empty name needs storage that outlives the call.
const std::string kNoState;

bool IsAnyState(const std::string& name) {
    return name.empty() || name == "*";
}

}  // namespace

void Animator::SetController(AnimatorController* controller) {
    _controller = controller;
    _bound = false;
    // With a null controller Bind returns early; the state of -1 is then what keeps Step from
    // reading the controller.
    _state = -1;
    Bind();
}

void Animator::Awake() {
    AnimationSystem::Of(Engine::Current());
    Bind();
}

// Finds every bone the clips name once, and turns the names of states and parameters into indices.
void Animator::Bind() {
    // Called from several places, whichever comes first does the work. Without a controller _bound
    // stays false, so a later call tries again.
    if (_bound || !_controller) return;
    _bound = true;
    _bones.clear();
    _trackBones.clear();
    _stateTracks.clear();
    const auto& states = _controller->States();
    for (const AnimatorState& state : states) {
        // The slot where this state's tracks begin. States with 3, 0 and 2 tracks begin at 0, 3
        // and 3; a state without a clip gets an entry too, so the list stays indexed by state.
        _stateTracks.push_back(static_cast<std::uint32_t>(_trackBones.size()));
        if (!state.clip) continue;
        for (const AnimationTrack& track : state.clip->Tracks()) {
            Transform* bone = transform().Find(track.path);
            if (!bone) {
                Log::Warning("Animator: no bone \"" + track.path + "\" below " + gameObject().name() + " for clip " +
                                 state.clip->name(),
                             this);
                // A missing bone still takes a slot, or the later tracks of the clip would drive
                // the wrong bones.
                _trackBones.push_back(-1);
                continue;
            }
            std::int32_t index = -1;
            // Tracks of different clips that move the same transform share one bone entry, which
            // is what lets two states blend on it.
            for (std::size_t i = 0; i < _bones.size(); ++i) {
                if (_bones[i].transform.get() == bone) index = static_cast<std::int32_t>(i);
            }
            if (index < 0) {
                index = static_cast<std::int32_t>(_bones.size());
                // The pose at binding becomes the rest pose, used wherever a clip has no keys for
                // the bone.
                _bones.push_back({bone, bone->localPosition(), bone->localRotation(), false});
            }
            // One track with position keys in any state is enough. Bones without such a track
            // never have their position written.
            if (!track.positions.empty()) _bones[static_cast<std::size_t>(index)].positioned = true;
            _trackBones.push_back(index);
        }
    }
    _cursors.assign(_trackBones.size(), {});
    _parameters.assign(_controller->Parameters().size(), 0.0f);
    _transitions.clear();
    for (const AnimatorTransition& authored : _controller->Transitions()) {
        Transition bound;
        bound.from = IsAnyState(authored.from) ? -1 : StateIndex(authored.from);
        bound.to = StateIndex(authored.to);
        bound.trigger = authored.trigger.empty() ? -1 : ParameterIndex(authored.trigger);
        bound.parameter = authored.parameter.empty() ? -1 : ParameterIndex(authored.parameter);
        // An index of -1 stands both for "not asked for" and for "not found", so the authored
        // names are needed to tell them apart.
        const bool broken = bound.to < 0 || (!IsAnyState(authored.from) && bound.from < 0) ||
                            (!authored.trigger.empty() && bound.trigger < 0) ||
                            (!authored.parameter.empty() && bound.parameter < 0);
        if (broken) {
            Log::Warning("Animator: transition \"" + authored.from + "\" -> \"" + authored.to + "\" of " +
                             _controller->name() + " names a state or parameter it does not have",
                         this);
            // Holds() refuses a target of -1. The entry is still added, because _transitions and
            // the authored list are read with the same index.
            bound.to = -1;
        }
        _transitions.push_back(bound);
    }
    const std::size_t bones = _bones.size();
    _boneTransforms.assign(bones, nullptr);
    _positions.resize(bones);
    _fromPositions.resize(bones);
    _rotations.resize(bones);
    _fromRotations.resize(bones);
    // An unknown default state gives -1, which the next line raises to the first state.
    const int first = _controller->DefaultState().empty() ? 0 : StateIndex(_controller->DefaultState());
    _state = states.empty() ? -1 : std::max(first, 0);
    _time = 0.0f;
    _previous = -1;
    _settled = false;
}

int Animator::StateIndex(std::string_view name) const {
    if (!_controller) return -1;
    const auto& states = _controller->States();
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int Animator::ParameterIndex(std::string_view name) const {
    if (!_controller) return -1;
    const auto& names = _controller->Parameters();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

// A trigger is an ordinary parameter set to 1; it stays set until a transition that names it is
// taken or it is reset.
void Animator::SetTrigger(std::string_view name) {
    SetFloat(name, 1.0f);
}

void Animator::ResetTrigger(std::string_view name) {
    SetFloat(name, 0.0f);
}

void Animator::SetFloat(std::string_view name, float value) {
    Bind();
    const int index = ParameterIndex(name);
    if (index < 0) {
        Log::Warning("Animator: no parameter \"" + std::string(name) + "\" on " + gameObject().name(), this);
        return;
    }
    _parameters[static_cast<std::size_t>(index)] = value;
    // The new value may let a transition through, so the next step must check them again.
    _settled = false;
}

// Does not bind, being const: before binding there are no values yet and the result is 0, as for
// an unknown name.
float Animator::GetFloat(std::string_view name) const {
    const int index = ParameterIndex(name);
    return index < 0 || static_cast<std::size_t>(index) >= _parameters.size()
               ? 0.0f
               : _parameters[static_cast<std::size_t>(index)];
}

const std::string& Animator::currentState() const {
    if (!_controller || _state < 0) return kNoState;
    return _controller->States()[static_cast<std::size_t>(_state)].name;
}

void Animator::Play(std::string_view state) {
    CrossFade(state, 0.0f);
}

// Naming the current state restarts it from 0, which an authored transition cannot do.
void Animator::CrossFade(std::string_view state, float duration) {
    Bind();
    const int index = StateIndex(state);
    if (index < 0) {
        Log::Warning("Animator: no state \"" + std::string(state) + "\" on " + gameObject().name(), this);
        return;
    }
    Enter(index, duration);
}

void Animator::Enter(int state, float fadeDuration) {
    // The state being left plays on from its present time while it fades out. If a fade was
    // already running, its older state is dropped here, as only one previous state is kept.
    if (fadeDuration > 0.0f && _state >= 0) {
        _previous = _state;
        _previousTime = _time;
        _fade = 0.0f;
        _fadeDuration = fadeDuration;
    } else {
        _previous = -1;
    }
    _state = state;
    _time = 0.0f;
    _settled = false;
}

// The order matters: exit times are tested against the time just advanced, and a transition taken
// now already shapes the pose written in this step.
void Animator::Step() {
    if (!_bound) Bind();
    if (_state < 0) return;
    FindBoneTransforms();
    Advance(Time::deltaTime() * _speed);
    TakeTransition();
    WritePose();
}

// Whether each bone still exists is a read of memory that is seldom in the cache. Done for every bone
// in one loop ahead of the sampling, the reads do not wait on one another and are under way while the
// pose is worked out; the transforms they lead to are fetched the same way. Nothing is destroyed
// during a step (destruction waits for the end of the frame), so the bones found are still there
// when the pose is written.
void Animator::FindBoneTransforms() {
    for (std::size_t i = 0; i < _bones.size(); ++i) {
        Transform* bone = _bones[i].transform.get();
        _boneTransforms[i] = bone;
        if (bone) {
            // The second argument asks for the memory ready for writing, since WritePose will set
            // these transforms.
            __builtin_prefetch(bone, 1);
            __builtin_prefetch(&bone->localRotation(), 1);
        }
    }
}

void Animator::Advance(float delta) {
    const auto& states = _controller->States();
    _time += delta * states[static_cast<std::size_t>(_state)].speed;
    if (_previous < 0) return;
    _previousTime += delta * states[static_cast<std::size_t>(_previous)].speed;
    // The fade ignores the states' own speeds but not the animator's: at _speed 2 a fade of 0.3
    // takes 0.15 seconds.
    _fade += delta;
    if (_fade >= _fadeDuration) _previous = -1;
}

// Every condition the transition names must hold; one that names none holds at once. Negative
// indices mark what it does not ask for.
bool Animator::Holds(const AnimatorTransition& authored, const Transition& bound) const {
    if (bound.to < 0 || bound.to == _state) return false;
    if (bound.from >= 0 && bound.from != _state) return false;
    if (bound.trigger >= 0 && _parameters[static_cast<std::size_t>(bound.trigger)] == 0.0f) return false;
    if (bound.parameter >= 0) {
        const float value = _parameters[static_cast<std::size_t>(bound.parameter)];
        switch (authored.condition) {
            case AnimatorCondition::Greater:
                // Written as a negated test so that a value that is not a number fails it.
                if (!(value > authored.threshold)) return false;
                break;
            case AnimatorCondition::Less:
                if (!(value < authored.threshold)) return false;
                break;
            case AnimatorCondition::True:
                if (value == 0.0f) return false;
                break;
            case AnimatorCondition::False:
                if (value != 0.0f) return false;
                break;
            case AnimatorCondition::None:
                break;
        }
    }
    if (authored.exitTime >= 0.0f) {
        const AnimationClip* clip = _controller->States()[static_cast<std::size_t>(_state)].clip;
        const float length = clip && clip->Length() > 0.0f ? clip->Length() : 1.0f;
        // Exit time counts clip lengths, and _time is not wrapped by looping. For a clip of 0.8
        // seconds, 0.5 is reached at 0.4 seconds and 2 after two full rounds. Without a usable
        // length it counts seconds.
        if (_time / length < authored.exitTime) return false;
    }
    return true;
}

void Animator::TakeTransition() {
    // Nothing that a transition depends on has changed since the last full check.
    if (_settled) return;
    const auto& authored = _controller->Transitions();
    bool waitsOnTime = false;
    for (std::size_t i = 0; i < _transitions.size(); ++i) {
        const Transition& bound = _transitions[i];
        if (!Holds(authored[i], bound)) {
            // Such a transition may come to hold merely as time passes, so the check has to be
            // repeated in the next step.
            const bool leavesThisState = bound.to >= 0 && bound.to != _state && (bound.from < 0 || bound.from == _state);
            if (leavesThisState && authored[i].exitTime >= 0.0f) waitsOnTime = true;
            continue;
        }
        // Only the transition taken uses up its trigger. The first one that holds wins, so
        // authored order is priority.
        if (bound.trigger >= 0) _parameters[static_cast<std::size_t>(bound.trigger)] = 0.0f;
        Enter(bound.to, authored[i].duration);
        return;
    }
    _settled = !waitsOnTime;
}

void Animator::SamplePose(int state, float time, std::vector<Vector3>& positions,
                          std::vector<Quaternion>& rotations) {
    // Starting from rest keeps values of an earlier sample or another clip out of bones this clip
    // has no keys for.
    for (std::size_t i = 0; i < _bones.size(); ++i) {
        positions[i] = _bones[i].restPosition;
        rotations[i] = _bones[i].restRotation;
    }
    const AnimationClip* clip = _controller->States()[static_cast<std::size_t>(state)].clip;
    if (!clip) return;
    const float at = clip->ClipTime(time);
    const auto& tracks = clip->Tracks();
    const std::uint32_t first = _stateTracks[static_cast<std::size_t>(state)];
    for (std::size_t k = 0; k < tracks.size(); ++k) {
        const std::int32_t bone = _trackBones[first + k];
        if (bone < 0) continue;
        const AnimationTrack& track = tracks[k];
        // Cursors belong to the state's slot, not to the clip, so two different states that play
        // the same clip each keep their own place.
        TrackCursor& cursor = _cursors[first + k];
        if (!track.rotations.empty()) rotations[static_cast<std::size_t>(bone)] = clip->SampleRotation(k, at, cursor);
        if (!track.positions.empty()) positions[static_cast<std::size_t>(bone)] = clip->SamplePosition(k, at, cursor);
    }
}

void Animator::WritePose() {
    SamplePose(_state, _time, _positions, _rotations);
    if (_previous >= 0) {
        SamplePose(_previous, _previousTime, _fromPositions, _fromRotations);
        // The share of the new state: 0.05 seconds into a fade of 0.2 gives 0.25.
        const float weight = _fadeDuration > 0.0f ? math::Clamp01(_fade / _fadeDuration) : 1.0f;
        for (std::size_t i = 0; i < _bones.size(); ++i) {
            _positions[i] = math::LerpUnclamped(_fromPositions[i], _positions[i], weight);
            _rotations[i] = math::Slerp(_fromRotations[i], _rotations[i], weight);
        }
    }
    for (std::size_t i = 0; i < _bones.size(); ++i) {
        Transform* bone = _boneTransforms[i];
        // The bone has been destroyed since binding; its slot stays, so the other indices still
        // fit.
        if (!bone) continue;
        bone->SetLocalRotation(_rotations[i]);
        if (_bones[i].positioned) bone->SetLocalPosition(_positions[i]);
    }
}

}  // namespace platform
