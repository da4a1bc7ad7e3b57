#include "Game/UI/FirstRunHint.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/packages/savegame/PlayerPrefs.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace Game::UI {

void FirstRunHint::Start() {
    if (platform::PlayerPrefs::GetInt(kSeenKey, 0) != 0) {
        gameObject().SetActive(false);
        return;
    }
    if (platform::Text* text = _text.get()) _alpha = text->color.a;
    _lastMouse = platform::Input::mousePosition();
}

bool FirstRunHint::DragSeen() {
    for (const platform::Touch& touch : platform::Input::touches()) {
        if (touch.phase == platform::TouchPhase::Moved) return true;
    }
    const platform::Vector2 mouse = platform::Input::mousePosition();
    const bool dragged = platform::Input::GetMouseButton(0) && mouse != _lastMouse;
    _lastMouse = mouse;
    return dragged;
}

void FirstRunHint::Update() {
    if (_fade < 0.0f) {
        // The hint belongs to play: it steps aside while a panel holds the game paused (the level-up
        // cards, the pause panel), so it never shows through them, and comes back with play.
        if (platform::Text* text = _text.get()) text->color.a = platform::Time::timeScale() > 0.0f ? _alpha : 0.0f;
        if (!DragSeen()) return;
        _fade = std::max(_fadeSeconds, 1e-3f);
        platform::PlayerPrefs::SetInt(kSeenKey, 1);
    }
    _fade -= platform::Time::unscaledDeltaTime();
    if (platform::Text* text = _text.get()) text->color.a = _alpha * std::clamp(_fade / _fadeSeconds, 0.0f, 1.0f);
    if (_fade <= 0.0f) gameObject().SetActive(false);
}

}  // namespace Game::UI
