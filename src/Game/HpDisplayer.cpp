#include "Game/HpDisplayer.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace Game {
namespace {

// A number rounded to a whole one, halves away from zero ("{0:0}"); never "-0".
std::string Whole(float value) {
    double rounded = std::round(static_cast<double>(value));
    if (rounded == 0.0) rounded = 0.0;
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", rounded);
    return text;
}

}  // namespace

void HpDisplayer::DisplayHp(float hp, float maxHp) {
    if (_text) _text->text = Whole(hp) + "/" + Whole(maxHp);
}

}  // namespace Game
