#pragma once
// A bar whose image's fill amount shows a value in [0, 1] (the boss's health).

#include "Core/UIBase.h"
#include "platform/scene/ObjRef.h"
#include "platform/ui/Image.h"

namespace Game::UI {

class UiProgressBar : public Core::UIBase {
public:
    virtual void SetProgress(float value);
    float Progress() const { return _progress ? _progress->fillAmount() : 0.0f; }

    template <class V>
    void Fields(V& v) {
        v("_progress", _progress);
    }

protected:
    platform::ObjRef<platform::Image> _progress;
};

}  // namespace Game::UI
