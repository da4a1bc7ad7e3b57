#pragma once
// The first-run hint ("drag to move"): shown during play until the player's first drag, then faded out,
// and not shown again in later runs (a player preference remembers it).

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"

namespace platform {
class Text;
}

namespace Game::UI {

class FirstRunHint : public platform::Behaviour {
public:
    static constexpr const char* kSeenKey = "dragHintSeen";

    void Start() override;
    void Update() override;

    std::string TypeName() const override { return "FirstRunHint"; }

    template <class V>
    void Fields(V& v) {
        v("_text", _text);
        v("_fadeSeconds", _fadeSeconds);
    }

private:
    bool DragSeen();

    platform::ObjRef<platform::Text> _text;
    float _fadeSeconds = 0.6f;  // real time: the hint also fades while the game is paused
    float _fade = -1.0f;        // < 0 until the first drag, then the time left
    float _alpha = 1.0f;
    platform::Vector2 _lastMouse{0.0f};
};

}  // namespace Game::UI
