#pragma once
// An on-screen frame-rate readout for testing on a device: "[average] \t" followed by the rate of each
// of the last `count` frames, refreshed every `count` frames (or every frame when `continuous`).

#include <list>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjRef.h"

namespace platform {
class Text;
}

namespace Utils {

class DisplayFps : public platform::Behaviour {
public:
    platform::ObjRef<platform::Text> text;
    int count = 5;
    bool continuous = false;
    std::list<float> fps;  // real frame times, oldest first

    void Update() override;
    void Display();

    std::string TypeName() const override { return "DisplayFps"; }

    template <class V>
    void Fields(V& v) {
        v("text", text);
        v("count", count);
        v("continuous", continuous);
    }
};

}  // namespace Utils
