#pragma once
// HMAC with SHA-1 (RFC 2104), the pseudo-random function of the save file's key derivation.

#include <cstdint>
#include <span>

#include "platform/packages/savegame/Sha1.h"

namespace platform {

class HmacSha1 {
public:
    explicit HmacSha1(std::span<const std::uint8_t> key);
    void Update(std::span<const std::uint8_t> bytes) { _inner.Update(bytes); }
    Sha1::Digest Final();

    static Sha1::Digest Mac(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message);

private:
    // Both hashes start with their key pad absorbed, so a copy of a keyed HMAC skips the key set-up.
    Sha1 _inner;
    Sha1 _outer;
};

}  // namespace platform
