#pragma once
// The look of one renderer: a base colour and float parameters by name. Each renderer owns its own
// material instance, so changing one enemy's "_Damage" leaves the others alone. The standard shader
// reads "_Damage" (0..1, a flash towards white) and "_DeadValue" (0..1, darkening towards black).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Material {
public:
    Color color = Color::White();

    void SetFloat(std::string_view name, float value);
    // 0 for a parameter never set.
    float GetFloat(std::string_view name) const;
    bool HasFloat(std::string_view name) const;

    template <class V>
    void Fields(V& v) {
        v("color", color);
    }

private:
    std::vector<std::pair<std::string, float>> _floats;  // a handful of entries: a list beats a map
};

}  // namespace platform
