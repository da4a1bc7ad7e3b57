#pragma once
// How Rigidbody::AddForce reads its vector: a force or an acceleration acts over the next physics
// step; an impulse or a velocity change acts at once. Force and impulse divide by the mass.

#include <array>
#include <string_view>

#include "platform/assets/EnumNames.h"

namespace platform {

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

template <>
struct EnumNames<ForceMode> {
    static constexpr std::array<std::string_view, 4> names{"Force", "Impulse", "VelocityChange",
                                                           "Acceleration"};
};

}  // namespace platform
