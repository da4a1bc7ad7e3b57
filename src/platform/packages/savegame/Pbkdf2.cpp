/*
 * Stretches a password into a key of the requested length by chaining keyed hashes. Each output
 * block starts from the salt and a block number and XORs together the results of repeated hashing.
 */
#include "platform/packages/savegame/Pbkdf2.h"

#include "platform/packages/savegame/HmacSha1.h"

namespace platform {

std::vector<std::uint8_t> Pbkdf2::DeriveHmacSha1(std::span<const std::uint8_t> password,
                                                 std::span<const std::uint8_t> salt, int iterations,
                                                 std::size_t length) {
    std::vector<std::uint8_t> derived;
    derived.reserve(length);
    // Keyed once and copied for each hash, so the password is not absorbed again in every
    // iteration.
    const HmacSha1 keyed(password);
    for (std::uint32_t blockIndex = 1; derived.size() < length; ++blockIndex) {
        const std::uint8_t counter[4] = {
            static_cast<std::uint8_t>(blockIndex >> 24), static_cast<std::uint8_t>(blockIndex >> 16),
            static_cast<std::uint8_t>(blockIndex >> 8), static_cast<std::uint8_t>(blockIndex)};
        HmacSha1 first = keyed;
        first.Update(salt);
        first.Update(counter);
        Sha1::Digest u = first.Final();
        Sha1::Digest t = u;
        // Starts at 1 because the salted hash above is the first iteration.
        for (int i = 1; i < iterations; ++i) {
            HmacSha1 next = keyed;
            next.Update(u);
            u = next.Final();
            for (std::size_t k = 0; k < t.size(); ++k)
                t[k] ^= u[k];
        }
        // The last block may be cut short: 32 bytes take 20 from the first digest and 12 from the
        // second.
        for (std::size_t k = 0; k < t.size() && derived.size() < length; ++k)
            derived.push_back(t[k]);
    }
    return derived;
}

}  // namespace platform
