#pragma once
// The save file's encryption: salt and iv of 32 random bytes each, key = PBKDF2-HMAC-SHA1(password, salt,
// 1000 iterations, 32 bytes), Rijndael-256/256 in CBC mode with PKCS#7 padding; the result is
// Base64(salt || iv || ciphertext).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/packages/savegame/Rijndael.h"

namespace platform {

class SaveGameCipher {
public:
    static constexpr std::size_t kSaltSize = 32;
    static constexpr std::size_t kIvSize = Rijndael::kBlockSize;
    static constexpr int kIterations = 1000;

    // Encrypts with a fresh random salt and iv.
    static std::string Encrypt(std::string_view plaintext, std::string_view password);
    // The same with the given salt and iv (kSaltSize and kIvSize bytes).
    static std::string Encrypt(std::string_view plaintext, std::string_view password,
                               std::span<const std::uint8_t> salt, std::span<const std::uint8_t> iv);
    // False, with `error` saying which layer failed, for text that is not Base64, too short, not a whole
    // number of blocks, or whose padding is wrong (the usual sign of a wrong password).
    static bool Decrypt(std::string_view text, std::string_view password, std::string& plaintext,
                        std::string& error);

    static std::vector<std::uint8_t> DeriveKey(std::string_view password, std::span<const std::uint8_t> salt);
    // CBC over whole blocks; PKCS#7 padding is added by EncryptCbc and checked and removed by DecryptCbc.
    static std::vector<std::uint8_t> EncryptCbc(std::span<const std::uint8_t> key,
                                                std::span<const std::uint8_t> iv,
                                                std::span<const std::uint8_t> data);
    static bool DecryptCbc(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                           std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out,
                           std::string& error);
    // Random bytes from the system's source (the browser's crypto source on the web).
    static std::vector<std::uint8_t> RandomBytes(std::size_t count);
};

}  // namespace platform
