#pragma once
// SHA-1 (FIPS 180-4), the hash under the save file's key derivation.

#include <array>
#include <cstdint>
#include <span>

namespace platform {

class Sha1 {
public:
    static constexpr std::size_t kDigestSize = 20;
    static constexpr std::size_t kBlockSize = 64;
    using Digest = std::array<std::uint8_t, kDigestSize>;

    Sha1();
    void Update(std::span<const std::uint8_t> bytes);
    Digest Final();

    static Digest Hash(std::span<const std::uint8_t> bytes);

private:
    void Compress(const std::uint8_t* block);

    std::array<std::uint32_t, 5> _state;
    std::array<std::uint8_t, kBlockSize> _buffer{};
    std::size_t _buffered = 0;
    std::uint64_t _length = 0;  // bytes hashed so far
};

}  // namespace platform
