#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// xoshiro128** seeded through splitmix32: small, fast, and identical native and in WebAssembly.
struct RandomState {
    std::uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x7F4A7C15u};
    std::deque<float> scripted;
};

RandomState& Rng() {
    static RandomState state;
    return state;
}

std::uint32_t RotateLeft(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

constexpr std::uint32_t kUnit = 1u << 24;  // value() resolution: 24 bits, the float mantissa

}  // namespace

void Random::InitState(std::uint32_t seed) {
    RandomState& state = Rng();
    std::uint32_t z = seed;
    for (std::uint32_t& word : state.s) {
        z += 0x9E3779B9u;
        std::uint32_t x = z;
        x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
        x = (x ^ (x >> 13)) * 0xC2B2AE35u;
        word = x ^ (x >> 16);
    }
    if ((state.s[0] | state.s[1] | state.s[2] | state.s[3]) == 0) state.s[0] = 1;
    state.scripted.clear();
}

std::uint64_t Random::Fingerprint() {
    const auto& s = Rng().s;
    return (static_cast<std::uint64_t>(s[0] ^ s[2]) << 32) | (s[1] ^ s[3]);
}

std::uint32_t Random::NextBits() {
    auto& s = Rng().s;
    const std::uint32_t result = RotateLeft(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 11);
    return result;
}

float Random::Draw() {
    auto& scripted = Rng().scripted;
    if (!scripted.empty()) {
        const float v = scripted.front();
        scripted.pop_front();
        return v;
    }
    // kUnit + 1 outcomes so that both 0 and 1 can come up.
    const std::uint32_t k = NextBits() % (kUnit + 1);
    return static_cast<float>(k) / static_cast<float>(kUnit);
}

float Random::value() {
    return Draw();
}

float Random::Range(float min, float max) {
    return min + (max - min) * Draw();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const std::int64_t count = static_cast<std::int64_t>(max) - min;
    if (!Rng().scripted.empty()) {
        const auto step = static_cast<std::int64_t>(std::floor(static_cast<double>(Draw()) * count));
        return static_cast<int>(min + std::clamp<std::int64_t>(step, 0, count - 1));
    }
    return static_cast<int>(min + static_cast<std::int64_t>(NextBits() % static_cast<std::uint64_t>(count)));
}

glm::vec2 Random::insideUnitCircle() {
    if (!Rng().scripted.empty()) {
        const float x = Draw() * 2.0f - 1.0f;
        const float y = Draw() * 2.0f - 1.0f;
        const glm::vec2 p(x, y);
        const float length = std::sqrt(x * x + y * y);
        return length > 1.0f ? p / length : p;
    }
    for (;;) {
        // Two statements: the order in which a call's arguments are worked out differs between
        // compilers (g++ goes right to left, clang left to right), and x must be the first draw in both.
        const float x = Draw() * 2.0f - 1.0f;
        const float y = Draw() * 2.0f - 1.0f;
        const glm::vec2 p(x, y);
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

void Random::Script(std::initializer_list<float> values) {
    auto& scripted = Rng().scripted;
    scripted.insert(scripted.end(), values.begin(), values.end());
}

void Random::ClearScript() {
    Rng().scripted.clear();
}

std::size_t Random::ScriptedRemaining() {
    return Rng().scripted.size();
}

}  // namespace platform
