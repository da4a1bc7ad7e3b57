#pragma once
// The engine context: the live scene, the template store, the engine systems (physics, input,
// rendering plug in here) and the frame loop that drives them in a fixed order:
//   1. time  2. fixed steps (FixedUpdate, then each system's step)  3. input  4. Starts, Update
//   5. routines  6. LateUpdate  7. systems after LateUpdate (visibility, rendering)  8. destructions
// One engine is current at a time; game code reaches it through the free functions below.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"

namespace platform {

class Engine;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void FixedStep(float /*step*/) {}
    virtual void BeforeUpdate() {}
    virtual void AfterLateUpdate() {}
    // Before the live scene's objects are all destroyed for a reload.
    virtual void BeforeSceneUnload() {}
};

struct EngineOptions {
    unsigned seed = 0;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();
    // The running engine (the current one, or one it was made inside) whose live scene this is, or
    // nullptr.
    static Engine* Owning(const Scene& scene);

    Scene& scene() { return *_scene; }
    Scene& prototypes() { return *_prototypes; }

    // Runs one frame that took realDelta seconds of real time.
    void Frame(float realDelta);
    // Frames of exactly frameTime each until `seconds` of real time have passed.
    void RunFor(float seconds, float frameTime);

    // At the end of this frame: every live object is destroyed, then `build` fills the scene again.
    void RequestSceneLoad(std::string sceneName, std::function<void(Scene&)> build);
    const std::string& activeSceneName() const { return _activeSceneName; }
    void SetActiveSceneName(std::string name) { _activeSceneName = std::move(name); }

    void SendApplicationPause(bool paused) { _scene->SendApplicationPause(paused); }
    void SendApplicationQuit() { _scene->SendApplicationQuit(); }

    template <class T>
    T* FindSystem() const {
        // Asked for on every query (Physics::Raycast, ...): found once, then read from a slot per type.
        const std::uint32_t id = ComponentTypeIdOf<T>();
        if (id < _systemSlots.size() && _systemSlots[id]) return static_cast<T*>(_systemSlots[id]);
        for (const auto& s : _systems) {
            if (auto* t = dynamic_cast<T*>(s.get())) {
                if (_systemSlots.size() <= id) _systemSlots.resize(id + 1, nullptr);
                _systemSlots[id] = t;
                return t;
            }
        }
        return nullptr;
    }
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        _systems.push_back(std::move(system));
        return ref;
    }

private:
    // By index: a system may be added while the others run (the first collider adds the physics world).
    template <class F>
    void ForEachSystem(F&& f) {
        for (std::size_t i = 0; i < _systems.size(); ++i)
            f(*_systems[i]);
    }
    void RunFixedSteps();
    void LoadPendingScene();

    std::unique_ptr<Scene> _prototypes;
    std::unique_ptr<Scene> _scene;
    std::vector<std::unique_ptr<EngineSystem>> _systems;
    mutable std::vector<EngineSystem*> _systemSlots;  // by type id: systems found before
    double _fixedTime = 0.0;
    std::function<void(Scene&)> _pendingLoad;
    std::string _pendingSceneName;
    std::string _activeSceneName;
    Engine* _previous = nullptr;
};

// Keeps the object's whole hierarchy (from its root) alive through scene loads.
void DontDestroyOnLoad(GameObject& object);

// Destruction at the end of the frame; null is ignored.
void Destroy(GameObject* object);
void Destroy(Component* component);
inline void Destroy(GameObject& object) {
    Destroy(&object);
}
inline void Destroy(Component& component) {
    Destroy(&component);
}

}  // namespace platform
