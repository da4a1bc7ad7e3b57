#pragma once
// The look of one renderer: a base colour and float parameters by name. Each renderer owns its own
// material instance, so changing one enemy's "_Damage" leaves the others alone. The standard shader
// reads "_Damage" (0..1, a flash towards white) and "_DeadValue" (0..1, darkening towards black).
// Names map to small ids once (PropertyToID); code that sets a parameter every frame keeps the id.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Material {
public:
    Color color = Color::White();

    // The id of a parameter name, the same for every material; made on first use.
    static int PropertyToID(std::string_view name);

    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
    void SetFloat(int id, float value);
    // 0 for a parameter never set.
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    bool HasFloat(std::string_view name) const;

    template <class V>
    void Fields(V& v) {
        v("color", color);
    }

private:
    static int FindID(std::string_view name);    // -1 for a name never used
    std::vector<std::pair<int, float>> _floats;  // a handful of entries: a list beats a map
};

}  // namespace platform
