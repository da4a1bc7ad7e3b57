#pragma once
// A tappable area (its RectTransform): a press and release over it raise `onClick`, with an optional
// click sound.

#include "platform/audio/AudioClip.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"

namespace platform {

class Button : public Behaviour {
public:
    Event<> onClick;
    bool interactable = true;
    AudioClip* clickSound = nullptr;  // played on every click; none = silent
    float clickVolume = 1.0f;

    // What a tap does; also callable from code and tests.
    void Click();

    std::string TypeName() const override { return "Button"; }

    template <class V>
    void Fields(V& v) {
        v("interactable", interactable);
        v("clickSound", clickSound);
        v("clickVolume", clickVolume);
    }
};

}  // namespace platform
