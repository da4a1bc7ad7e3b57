#pragma once
// The engine's one uniform random source. Seedable and deterministic on every platform; tests can
// script the next values instead of hunting for seeds.

#include <cstdint>
#include <deque>
#include <glm/vec2.hpp>
#include <initializer_list>

namespace platform {

class Random {
public:
    static void InitState(std::uint32_t seed);

    // Uniform in [0, 1], both ends possible.
    static float value();
    // Uniform in [min, max], both ends possible.
    static float Range(float min, float max);
    // Uniform in [min, max): the upper end is never returned; min when max <= min.
    static int Range(int min, int max);
    // A uniform point inside the circle of radius 1.
    static glm::vec2 insideUnitCircle();

    // The next calls consume these values (each in [0, 1]) instead of drawing: value() returns one,
    // Range(float) maps one onto its interval, Range(int) takes floor(v * count) clamped to the last,
    // insideUnitCircle() maps two onto [-1, 1] each.
    static void Script(std::initializer_list<float> values);
    static void ClearScript();
    static std::size_t ScriptedRemaining();

    // The generator's state folded into one number: equal in two runs that drew the same values.
    static std::uint64_t Fingerprint();

private:
    static float Draw();
    static std::uint32_t NextBits();
};

}  // namespace platform
