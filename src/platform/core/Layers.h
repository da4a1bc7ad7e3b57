#pragma once
// Physics layers: 32 of them, named by the content's layer table; masks are 32-bit sets of layers.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

struct LayerMask {
    std::uint32_t value = 0;
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((value >> layer) & 1u) != 0; }
    static LayerMask Everything() { return {0xFFFFFFFFu}; }
    friend bool operator==(const LayerMask&, const LayerMask&) = default;
};

class Layers {
public:
    static constexpr int kCount = 32;
    // The layer with that name, or -1.
    static int NameToLayer(std::string_view name);
    // The name of a layer, or "" when it has none.
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, std::string name);
    // Back to the built-in table: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
    static void ResetNames();
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace platform
