/*
 * Checks a behaviour's requests to start or stop routines and passes them to its scene's
 * scheduler, which does the work.
 */
#include "platform/scene/Behaviour.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

Behaviour::~Behaviour() {
    // The scene stops routines before it frees objects; this only guards objects freed another way.
    for (auto& state : _routines) {
        // A coroutine may be destroyed only while suspended, so an executing one is left alone.
        if (state->finished || state->executing) continue;
        state->finished = true;
        if (state->handle) state->handle.destroy();
        // The state is shared and may outlive this object, so it must not keep a dangling handle.
        state->handle = nullptr;
    }
}

namespace {
// The behaviour's own enabled flag is not consulted: a disabled one on an active object in a live
// scene passes.
bool CanStartRoutines(Behaviour& behaviour) {
    if (behaviour.gameObject().activeInHierarchy() && behaviour.gameObject().scene().isLive()) return true;
    Log::Error(
        "Coroutine couldn't be started because the game object '" + behaviour.name() + "' is inactive!",
        &behaviour);
    return false;
}
}  // namespace

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!CanStartRoutines(*this)) return {};
    return gameObject().scene().routines().Start(*this, std::move(routine));
}

void Behaviour::StartTimer(float seconds, Component& target, TimerAction action) {
    if (!CanStartRoutines(*this)) return;
    gameObject().scene().routines().StartTimer(*this, seconds, target, action);
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    // The empty test goes first because state() is dereferenced next; a routine hosted by another
    // behaviour is left running.
    if (!handle || handle.state()->host != this) return;
    gameObject().scene().routines().Stop(handle.state());
}

void Behaviour::StopAllRoutines() {
    gameObject().scene().routines().StopAll(*this);
}

}  // namespace platform
