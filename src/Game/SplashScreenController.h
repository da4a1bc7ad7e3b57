#pragma once
// The full-screen flash (red on damage): rises to full opacity in `fadeIn` seconds and falls back in
// `fadeOut`, timed in real time so that it also plays while the game is paused.

#include <limits>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"
#include "platform/ui/Image.h"

namespace Game {

class SplashScreenController : public platform::Behaviour {
public:
    float fadeIn = 0.1f;
    float fadeOut = 0.5f;
    // Real time at which the last flash started; the lowest float while none has.
    float startTime = std::numeric_limits<float>::lowest();

    // Starts a flash now (a running one starts over from transparent).
    void Show();
    // The current real time.
    static float GetTime();

    void Update() override;

    template <class V>
    void Fields(V& v) {
        v("_image", _image);
        v("fadeIn", fadeIn);
        v("fadeOut", fadeOut);
    }

private:
    void SetFadeValue(float value);

    platform::ObjRef<platform::Image> _image;
};

}  // namespace Game
