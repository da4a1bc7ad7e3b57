#pragma once
// One entry of a level's wave list: the wave, how often its spawn step runs, and whether the level waits
// for the wave's enemies to be gone after each run.

#include "Configs/WaveConfig.h"

namespace Configs {

struct WaveSequence {
    WaveConfig* wave = nullptr;
    int repeatCount = 1;
    bool isBlocker = false;

    template <class V>
    void Fields(V& v) {
        v("wave", wave);
        v("repeatCount", repeatCount);
        v("isBlocker", isBlocker);
    }
};

}  // namespace Configs
