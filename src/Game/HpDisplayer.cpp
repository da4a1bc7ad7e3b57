#include "Game/HpDisplayer.h"

#include <cmath>
#include <cstdio>

namespace Game {
namespace {

// A number rounded to a whole one, halves away from zero ("{0:0}"); never "-0".
double Whole(float value) {
    const double rounded = std::round(static_cast<double>(value));
    return rounded == 0.0 ? 0.0 : rounded;
}

}  // namespace

void HpDisplayer::DisplayHp(float hp, float maxHp) {
    if (!_text) return;
    // Every hit changes the text: written in place, it keeps the text's storage.
    char text[128];
    std::snprintf(text, sizeof text, "%.0f/%.0f", Whole(hp), Whole(maxHp));
    _text->text.assign(text);
}

}  // namespace Game
