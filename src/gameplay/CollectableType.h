#pragma once
// The kinds of things the hero can collect. Only experience orbs exist in the game.

#include <cstdint>

enum class CollectableType : std::int32_t {
    None = 0,
    Xp = 10,
    Hp = 20,
    Magnet = 30,
    Chest = 40,
    Currency = 50
};
