#pragma once
// Base64 (RFC 4648, standard alphabet, '=' padding) for the save file's text layers.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    static std::string Encode(std::string_view text);
    // False (with `error` saying why) for a character outside the alphabet, a bad length or bad
    // padding. Whitespace (spaces, tabs, line breaks) is skipped.
    static bool Decode(std::string_view text, std::vector<std::uint8_t>& out, std::string& error);
};

}  // namespace platform
