#include "Game/XPDisplayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Game {
namespace {

// A float in its default text form: the fewest significant digits that read back as the same float,
// written plainly from 1E-04 up to below 1E+07 and in exponent form beyond ("25", "0.1", "1E+10").
// Written into `text`, which it returns.
const char* Shortest(float value, char (&text)[48]) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    int digits = 1;
    for (; digits < 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
    char* e = std::strchr(text, 'e');
    const int exponent = e ? std::atoi(e + 1) : 0;
    if (exponent >= -4 && exponent < 7) {
        std::snprintf(text, sizeof text, "%.*f", std::max(0, digits - 1 - exponent),
                      static_cast<double>(value));
    } else if (e) {
        *e = 'E';
    }
    return text;
}

}  // namespace

void XPDisplayer::DisplayXp(float xp, float maxXp) {
    if (!_xpText) return;
    // Written in place, the text keeps its storage from one pick-up to the next.
    char first[48], second[48];
    _xpText->text.assign(Shortest(xp, first));
    _xpText->text += '/';
    _xpText->text += Shortest(maxXp, second);
}

}  // namespace Game
