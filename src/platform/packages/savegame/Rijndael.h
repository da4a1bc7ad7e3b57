#pragma once
// The Rijndael block cipher with a 256-bit block and a 256-bit key (Nb = Nk = 8, 14 rounds): the save
// file's cipher. Not AES, whose block is 128 bits; the round structure is the same, the state is twice as
// wide and its rows shift by 1, 3 and 4 columns.

#include <array>
#include <cstdint>
#include <span>

namespace platform {

class Rijndael {
public:
    static constexpr std::size_t kBlockSize = 32;
    static constexpr std::size_t kKeySize = 32;
    using Block = std::array<std::uint8_t, kBlockSize>;

    // `key` must hold kKeySize bytes.
    explicit Rijndael(std::span<const std::uint8_t> key);

    void EncryptBlock(Block& block) const;
    void DecryptBlock(Block& block) const;

private:
    static constexpr int kColumns = 8;
    static constexpr int kRounds = 14;
    std::array<std::uint32_t, kColumns*(kRounds + 1)> _roundKeys{};
};

}  // namespace platform
