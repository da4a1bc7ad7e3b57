/*
 * Follows each pointer from press to release. BeforeUpdate reads mouse and touches, Begin
 * remembers the button under a new press, and End clicks it if the same button is still on top at
 * the release.
 */
#include "platform/ui/UiPointerSystem.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/ui/UiTree.h"

namespace platform {

UiPointerSystem& UiPointerSystem::Of(Engine& engine) {
    Input::Of(engine);
    if (auto* system = engine.FindSystem<UiPointerSystem>()) return *system;
    return engine.AddSystem<UiPointerSystem>();
}

Button* UiPointerSystem::ButtonAt(const Scene& scene, Vector2 screenSize, Vector2 point) {
    Button* found = nullptr;
    UiTree::Walk(scene, screenSize, [&](GameObject& object, const Rect& pixels) {
        auto* button = object.GetComponent<Button>();
        // Walk visits in drawing order, so the last match overwrites those beneath it.
        if (button && button->interactable && button->isActiveAndEnabled() && pixels.Contains(point))
            found = button;
    });
    return found;
}

void UiPointerSystem::Begin(int pointer, Vector2 position) {
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // Keeps at most one press per pointer, even if an earlier one got no release.
    std::erase_if(_presses, [&](const Press& p) { return p.pointer == pointer; });
    if (Button* button = ButtonAt(Engine::Current().scene(), screen, position)) {
        _presses.push_back({pointer, ObjRef<Button>(button)});
    }
}

void UiPointerSystem::End(int pointer, Vector2 position, bool canceled) {
    auto it =
        std::find_if(_presses.begin(), _presses.end(), [&](const Press& p) { return p.pointer == pointer; });
    if (it == _presses.end()) return;
    Button* pressed = it->button.get();
    // The press is forgotten before the checks, so a cancelled or missed release leaves nothing
    // behind.
    _presses.erase(it);
    if (canceled || !pressed) return;
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (ButtonAt(Engine::Current().scene(), screen, position) == pressed) pressed->Click();
}

void UiPointerSystem::BeforeUpdate() {
    // Down is handled before up, so a press and release within one frame still click.
    if (Input::GetMouseButtonDown(0)) Begin(-1, Input::mousePosition());
    if (Input::GetMouseButtonUp(0)) End(-1, Input::mousePosition(), false);
    for (const Touch& touch : Input::touches()) {
        if (touch.phase == TouchPhase::Began) Begin(touch.fingerId, touch.position);
        if (touch.phase == TouchPhase::Ended) End(touch.fingerId, touch.position, false);
        if (touch.phase == TouchPhase::Canceled) End(touch.fingerId, touch.position, true);
    }
}

}  // namespace platform
