#pragma once
// PBKDF2 (RFC 2898) with HMAC-SHA1: the save file's key from the password and the file's salt.

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

class Pbkdf2 {
public:
    static std::vector<std::uint8_t> DeriveHmacSha1(std::span<const std::uint8_t> password,
                                                    std::span<const std::uint8_t> salt, int iterations,
                                                    std::size_t length);
};

}  // namespace platform
