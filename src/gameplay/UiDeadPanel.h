#pragma once
// The death screen: shown when the hero dies, while the game stands paused; its restart control
// reloads the scene, so the failed level is played again from its start.

#include "Core/UIBase.h"
#include "platform/scene/ObjRef.h"
#include "platform/ui/Button.h"

class GameManager;

class UiDeadPanel : public Core::UIBase {
public:
    void Awake() override;

    template <class V>
    void Fields(V& v) {
        v("_restartButton", _restartButton);
        v("_gameManager", _gameManager);
    }

private:
    platform::ObjRef<platform::Button> _restartButton;
    platform::ObjRef<GameManager> _gameManager;
};
