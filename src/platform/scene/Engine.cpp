/*
 * Drives the live scene and the engine systems through each frame, and tracks which engine is
 * current. Frame advances time, catches up on fixed steps, runs the scene's phases with system
 * hooks between them, and carries out a requested scene load last. Engines form a chain through
 * _previous, so one can be made inside another and the outer becomes current again afterwards.
 */
#include "platform/scene/Engine.h"

#include <cassert>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace platform {
namespace {

Engine* g_current = nullptr;

// A fixed step is due when the game time has reached it, allowing for summed-float rounding.
constexpr double kStepTolerance = 1e-7;

}  // namespace

Engine::Engine(EngineOptions options)
    : _prototypes(std::make_unique<Scene>(Scene::Kind::Prototypes)), _scene(std::make_unique<Scene>()) {
    _previous = g_current;
    g_current = this;
    Time::Reset();
    Random::InitState(options.seed);
}

// Scene objects go while the systems still exist, and g_current changes last, so code run during
// teardown can still reach this engine. Nested engines must end in reverse order of creation.
Engine::~Engine() {
    _scene->DestroyAll();
    _systems.clear();
    _scene.reset();
    _prototypes.reset();
    g_current = _previous;
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

// Only live scenes are compared, so an engine's prototype scene gives nullptr.
Engine* Engine::Owning(const Scene& scene) {
    for (Engine* engine = g_current; engine; engine = engine->_previous) {
        if (engine->_scene.get() == &scene) return engine;
    }
    return nullptr;
}

void Engine::Frame(float realDelta) {
    Time::BeginFrame(realDelta);
    _scene->RunPendingStarts();
    RunFixedSteps();
    ForEachSystem([](EngineSystem& system) { system.BeforeUpdate(); });
    _scene->RunStartsAndUpdate();
    _scene->RunRoutines();
    _scene->RunLateUpdate();
    ForEachSystem([](EngineSystem& system) { system.AfterLateUpdate(); });
    _scene->RunEndOfFrame();
    LoadPendingScene();
}

void Engine::RunFixedSteps() {
    for (;;) {
        const double step = Time::fixedDeltaTime();
        // With a step of 0.02 and game time at 0.05, steps run for 0.02 and 0.04, and the
        // remaining 0.01 counts towards a later frame. The step is read anew on each pass.
        if (_fixedTime + step > Time::timeAsDouble() + kStepTolerance) break;
        _fixedTime += step;
        Time::SetFixedTime(_fixedTime);
        _scene->RunFixedUpdate();
        ForEachSystem([&](EngineSystem& system) { system.FixedStep(static_cast<float>(step)); });
    }
    Time::EndFixedSteps();
}

void Engine::RunFor(float seconds, float frameTime) {
    // Rounds to the nearest whole frame: 1 second at 0.3 per frame gives 3 frames.
    const int frames = static_cast<int>(seconds / frameTime + 0.5f);
    for (int i = 0; i < frames; ++i)
        Frame(frameTime);
}

void Engine::RequestSceneLoad(std::string sceneName, std::function<void(Scene&)> build) {
    // A second request before the frame ends replaces the first.
    _pendingSceneName = std::move(sceneName);
    _pendingLoad = std::move(build);
}

void Engine::LoadPendingScene() {
    if (!_pendingLoad) return;
    // Taken out and cleared before anything runs, so a request made during the unload or by build
    // itself stays pending for the next frame's end.
    auto build = std::move(_pendingLoad);
    _pendingLoad = nullptr;
    ForEachSystem([](EngineSystem& system) { system.BeforeSceneUnload(); });
    _scene->DestroyAllButKept();
    _activeSceneName = _pendingSceneName;
    build(*_scene);
}

void DontDestroyOnLoad(GameObject& object) {
    object.scene().KeepOnLoad(object);
}

void Destroy(GameObject* object) {
    if (object) object->scene().Destroy(*object);
}

void Destroy(Component* component) {
    if (component) component->gameObject().scene().Destroy(*component);
}

}  // namespace platform
