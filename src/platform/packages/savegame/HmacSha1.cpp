/*
 * Computes a keyed hash in two nested SHA-1 passes. The constructor feeds each pass its key pad,
 * Update adds message bytes to the inner pass, and Final hashes the inner digest into the outer
 * one.
 */
#include "platform/packages/savegame/HmacSha1.h"

#include <algorithm>

namespace platform {

HmacSha1::HmacSha1(std::span<const std::uint8_t> key) {
    std::array<std::uint8_t, Sha1::kBlockSize> block{};
    // A key longer than a block is replaced by its digest; a shorter one keeps the zero fill
    // behind it.
    if (key.size() > Sha1::kBlockSize) {
        const Sha1::Digest hashed = Sha1::Hash(key);
        std::copy(hashed.begin(), hashed.end(), block.begin());
    } else {
        std::copy(key.begin(), key.end(), block.begin());
    }
    std::array<std::uint8_t, Sha1::kBlockSize> innerPad{};
    std::array<std::uint8_t, Sha1::kBlockSize> outerPad{};
    for (std::size_t i = 0; i < block.size(); ++i) {
        innerPad[i] = block[i] ^ 0x36;
        outerPad[i] = block[i] ^ 0x5C;
    }
    _inner.Update(innerPad);
    _outer.Update(outerPad);
}

Sha1::Digest HmacSha1::Final() {
    const Sha1::Digest innerDigest = _inner.Final();
    Sha1 outer = _outer;
    outer.Update(innerDigest);
    return outer.Final();
}

Sha1::Digest HmacSha1::Mac(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message) {
    HmacSha1 hmac(key);
    hmac.Update(message);
    return hmac.Final();
}

}  // namespace platform
