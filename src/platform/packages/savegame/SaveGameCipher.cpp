/*
 * Encrypts text under a password into one Base64 string and back. Encrypt draws a new salt and iv,
 * derives the key from password and salt, encrypts the padded text in chained blocks and joins
 * salt, iv and ciphertext in that order. Decrypt splits the bytes at the same offsets and derives
 * the same key again. Salt and iv are stored unencrypted because decryption needs them before it
 * can begin.
 */
#include "platform/packages/savegame/SaveGameCipher.h"

#include <algorithm>
#include <random>

#include "platform/packages/savegame/Base64.h"
#include "platform/packages/savegame/Pbkdf2.h"

namespace platform {
namespace {

// A view without a copy: the text must outlive the span.
std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::vector<std::uint8_t> SaveGameCipher::DeriveKey(std::string_view password,
                                                    std::span<const std::uint8_t> salt) {
    // The iteration count is not stored with the data, so changing it makes existing saves
    // undecryptable.
    return Pbkdf2::DeriveHmacSha1(Bytes(password), salt, kIterations, Rijndael::kKeySize);
}

std::vector<std::uint8_t> SaveGameCipher::EncryptCbc(std::span<const std::uint8_t> key,
                                                     std::span<const std::uint8_t> iv,
                                                     std::span<const std::uint8_t> data) {
    const Rijndael cipher(key);
    constexpr std::size_t n = Rijndael::kBlockSize;
    // Between 1 and 32 bytes are added, each holding that count: 70 bytes get 26, and 64 bytes get
    // a whole extra block. The last byte is thus a count in every case, which DecryptCbc relies
    // on.
    const std::size_t padding = n - data.size() % n;
    std::vector<std::uint8_t> out(data.begin(), data.end());
    out.insert(out.end(), padding, static_cast<std::uint8_t>(padding));
    Rijndael::Block chain;
    std::copy_n(iv.begin(), n, chain.begin());
    for (std::size_t offset = 0; offset < out.size(); offset += n) {
        // chain holds the previous ciphertext block, or the iv at first. After the XOR and the
        // encryption it is both this block's output and the input to the next.
        for (std::size_t k = 0; k < n; ++k)
            chain[k] ^= out[offset + k];
        cipher.EncryptBlock(chain);
        std::copy(chain.begin(), chain.end(), out.begin() + static_cast<std::ptrdiff_t>(offset));
    }
    return out;
}

bool SaveGameCipher::DecryptCbc(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out,
                                std::string& error) {
    constexpr std::size_t n = Rijndael::kBlockSize;
    // Padding adds at least one byte, so even an empty text encrypts to a full block and empty
    // data cannot be right.
    if (data.empty() || data.size() % n != 0) {
        error = "the encrypted data is " + std::to_string(data.size()) + " bytes, not a whole number of " +
                std::to_string(n) + "-byte blocks";
        return false;
    }
    const Rijndael cipher(key);
    out.assign(data.begin(), data.end());
    Rijndael::Block previous;
    std::copy_n(iv.begin(), n, previous.begin());
    for (std::size_t offset = 0; offset < out.size(); offset += n) {
        Rijndael::Block block;
        std::copy_n(out.begin() + static_cast<std::ptrdiff_t>(offset), n, block.begin());
        // Kept because the block is decrypted in place and its bytes in out are replaced by
        // plaintext, while the next block must be XORed with this ciphertext.
        const Rijndael::Block encrypted = block;
        cipher.DecryptBlock(block);
        for (std::size_t k = 0; k < n; ++k)
            out[offset + k] = block[k] ^ previous[k];
        previous = encrypted;
    }
    const std::size_t padding = out.back();
    // The range is checked before the loop, which keeps its index inside out: there is at least
    // one block of 32 bytes.
    bool valid = padding >= 1 && padding <= n;
    for (std::size_t k = 0; valid && k < padding; ++k)
        valid = out[out.size() - 1 - k] == padding;
    if (!valid) {
        // Drops the bytes decrypted so far, so a failed call hands back no garbage.
        out.clear();
        error = "the decrypted data has no valid padding (wrong password or damaged data)";
        return false;
    }
    out.resize(out.size() - padding);
    return true;
}

// The same inputs give the same text here. Salt and iv must have the sizes kSaltSize and kIvSize,
// since Decrypt finds the parts by those offsets alone.
std::string SaveGameCipher::Encrypt(std::string_view plaintext, std::string_view password,
                                    std::span<const std::uint8_t> salt, std::span<const std::uint8_t> iv) {
    const std::vector<std::uint8_t> key = DeriveKey(password, salt);
    const std::vector<std::uint8_t> ciphertext = EncryptCbc(key, iv, Bytes(plaintext));
    std::vector<std::uint8_t> whole(salt.begin(), salt.end());
    whole.insert(whole.end(), iv.begin(), iv.end());
    whole.insert(whole.end(), ciphertext.begin(), ciphertext.end());
    return Base64::Encode(whole);
}

std::string SaveGameCipher::Encrypt(std::string_view plaintext, std::string_view password) {
    const std::vector<std::uint8_t> salt = RandomBytes(kSaltSize);
    const std::vector<std::uint8_t> iv = RandomBytes(kIvSize);
    return Encrypt(plaintext, password, salt, iv);
}

bool SaveGameCipher::Decrypt(std::string_view text, std::string_view password, std::string& plaintext,
                             std::string& error) {
    std::vector<std::uint8_t> whole;
    if (!Base64::Decode(text, whole, error)) return false;
    // One block is the least there can be, the padding of an empty text.
    if (whole.size() < kSaltSize + kIvSize + Rijndael::kBlockSize) {
        error = "the encrypted data is " + std::to_string(whole.size()) +
                " bytes, shorter than salt, iv and one block";
        return false;
    }
    const std::span<const std::uint8_t> all(whole);
    const auto salt = all.subspan(0, kSaltSize);
    const auto iv = all.subspan(kSaltSize, kIvSize);
    const auto ciphertext = all.subspan(kSaltSize + kIvSize);
    std::vector<std::uint8_t> decrypted;
    // On failure plaintext keeps what it held before the call.
    if (!DecryptCbc(DeriveKey(password, salt), iv, ciphertext, decrypted, error)) return false;
    plaintext.assign(decrypted.begin(), decrypted.end());
    return true;
}

std::vector<std::uint8_t> SaveGameCipher::RandomBytes(std::size_t count) {
    std::random_device source;
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; i += 4) {
        const std::uint32_t word = source();
        // Takes four bytes from each word, lowest first, and drops what is left of the last one: 6
        // bytes use one word and half of a second.
        for (std::size_t k = 0; k < 4 && i + k < count; ++k)
            bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
    }
    return bytes;
}

}  // namespace platform
