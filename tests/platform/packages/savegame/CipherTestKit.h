/*
 * Turns texts, digests and counted patterns into forms the cipher tests can compare or feed in.
 */
#pragma once
// Hex and byte helpers for the save-game cipher tests.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace savegame_test {

inline std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

inline std::string Hex(std::span<const std::uint8_t> bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : bytes) {
        // The high half comes first, so 0x0b gives "0b".
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

inline std::vector<std::uint8_t> Sequence(std::size_t count, std::uint8_t first = 0, std::uint8_t step = 1) {
    std::vector<std::uint8_t> out(count);
    // Values wrap at 256: with first 7 and step 13, element 20 is 267, stored as 11.
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<std::uint8_t>(first + step * i);
    return out;
}

}  // namespace savegame_test
