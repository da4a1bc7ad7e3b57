#include "app/runner/RestartTap.h"

#include "gameplay/UiDeadPanel.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiPointerSystem.h"
#include "platform/ui/UiTree.h"

namespace runner {
namespace {

platform::Vector2 ScreenSize(const platform::Input& input) {
    return {static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight())};
}

}  // namespace

RestartTap::RestartTap(platform::Engine& engine) { platform::UiPointerSystem::Of(engine); }

platform::Button* RestartTap::RestartControl() {
    if (!_panel) {
        _panel = platform::Engine::Current().scene().FindObjectOfType<UiDeadPanel>(true);
        _counted = false;  // a new scene: its death screen has not come up
    }
    UiDeadPanel* panel = _panel.get();
    if (!panel || !panel->IsShown()) return nullptr;
    return panel->gameObject().GetComponentInChildren<platform::Button>();
}

bool RestartTap::DeathScreenCameUp() {
    if (_counted || !RestartControl()) return false;
    _counted = true;
    ++_deaths;
    return true;
}

void RestartTap::Step(platform::Input& input) {
    platform::Button* restart = RestartControl();
    if (_down) {
        // Lifted over the control it went down on: a click, which reloads the scene in this frame.
        _down = false;
        input.TouchUp(kFinger, restart ? platform::UiTree::ScreenRect(restart->gameObject(), ScreenSize(input)).center()
                                       : platform::Vector2{0.0f});
        return;
    }
    // A player taps once the game stands behind the screen and nothing (the upgrade cards of the step
    // that killed the hero) lies over the control.
    if (!restart || platform::Time::timeScale() > 0.0f) return;
    const platform::Vector2 screen = ScreenSize(input);
    const platform::Vector2 tap = platform::UiTree::ScreenRect(restart->gameObject(), screen).center();
    if (platform::UiPointerSystem::ButtonAt(platform::Engine::Current().scene(), screen, tap) != restart) return;
    input.TouchDown(kFinger, tap);
    _down = true;
}

}  // namespace runner
