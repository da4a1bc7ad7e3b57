#pragma once
// A component that writes what the engine calls on it into a shared journal.

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

namespace scene_test {

using Journal = std::vector<std::string>;

class Recorder : public platform::Behaviour {
public:
    Journal* journal = nullptr;
    std::string tag;
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onAwake;
    std::function<void(Recorder&)> onEnable;

    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override {
        Note("OnEnable");
        if (onEnable) onEnable(*this);
    }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const std::string& what) {
        if (journal) journal->push_back((tag.empty() ? name() : tag) + "." + what);
    }
};

// Adds a recorder; set `journal` before the object is active to catch its Awake.
inline Recorder& AddRecorder(platform::GameObject& object, Journal& journal, std::string tag = {}) {
    const bool wasActive = object.activeSelf();
    object.SetActive(false);
    auto& recorder = object.AddComponent<Recorder>();
    recorder.journal = &journal;
    recorder.tag = std::move(tag);
    object.SetActive(wasActive);
    return recorder;
}

}  // namespace scene_test
