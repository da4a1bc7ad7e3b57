// The save-game cipher against reference libraries: SHA-1, HMAC, PBKDF2 and Base64 against OpenSSL, the
// Rijndael-256 block cipher in CBC mode against libmcrypt's "rijndael-256", and the whole file format
// assembled from the two.

#include <gtest/gtest.h>
#include <mcrypt.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/packages/savegame/Base64.h"
#include "platform/packages/savegame/HmacSha1.h"
#include "platform/packages/savegame/Pbkdf2.h"
#include "platform/packages/savegame/SaveGameCipher.h"
#include "platform/packages/savegame/Sha1.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Deterministic varied bytes: a small linear congruential generator.
Bytes Pattern(std::size_t count, std::uint32_t seed) {
    Bytes out(count);
    for (auto& b : out) {
        // Unsigned arithmetic wraps modulo 2^32, so the sequence is the same on every platform.
        seed = seed * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat after very short
        // cycles.
        b = static_cast<std::uint8_t>(seed >> 24);
    }
    return out;
}

Bytes OpenSslSha1(const Bytes& data) {
    Bytes out(SHA_DIGEST_LENGTH);
    SHA1(data.data(), data.size(), out.data());
    return out;
}

Bytes OpenSslHmac(const Bytes& key, const Bytes& data) {
    // The buffer has room for the largest digest OpenSSL knows; HMAC reports the real length, 20
    // bytes for SHA-1, and the resize below cuts the rest.
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    static const unsigned char none = 0;  // OpenSSL wants a pointer even for an empty key
    HMAC(EVP_sha1(), key.empty() ? &none : key.data(), static_cast<int>(key.size()), data.data(), data.size(),
         out.data(), &length);
    out.resize(length);
    return out;
}

Bytes OpenSslPbkdf2(const std::string& password, const Bytes& salt, int iterations, std::size_t length) {
    Bytes out(length);
    PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), salt.data(),
                           static_cast<int>(salt.size()), iterations, static_cast<int>(length), out.data());
    return out;
}

std::string OpenSslBase64(const Bytes& data) {
    // Base64 writes four characters for every three bytes begun, and EVP_EncodeBlock adds a
    // terminating zero, hence the one extra. For 32 bytes that is 4 * 11 + 1 = 45, and the resize
    // drops the zero to leave 44.
    std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(),
                                       static_cast<int>(data.size()));
    out.resize(static_cast<std::size_t>(length));
    return out;
}

// libmcrypt's rijndael-256 in CBC mode over whole blocks (it pads nothing itself).
Bytes Mcrypt(const Bytes& key, const Bytes& iv, Bytes data, bool encrypt) {
    MCRYPT td = mcrypt_module_open(const_cast<char*>(MCRYPT_RIJNDAEL_256), nullptr, const_cast<char*>("cbc"),
                                   nullptr);
    EXPECT_TRUE(td != MCRYPT_FAILED);
    // The padding in Pkcs7 and the 32-byte IVs in the tests both rely on this block size. AES, the
    // common form of Rijndael, has blocks of 16 bytes and would not match.
    EXPECT_EQ(mcrypt_enc_get_block_size(td), 32);
    // The library takes pointers to non-const data, so it gets copies and the caller's key and IV
    // stay untouched.
    Bytes keyCopy = key, ivCopy = iv;
    EXPECT_EQ(mcrypt_generic_init(td, keyCopy.data(), static_cast<int>(keyCopy.size()), ivCopy.data()), 0);
    // Both calls work in place on data, which was passed by value, and need its length to be a
    // multiple of 32.
    if (encrypt) {
        mcrypt_generic(td, data.data(), static_cast<int>(data.size()));
    } else {
        mdecrypt_generic(td, data.data(), static_cast<int>(data.size()));
    }
    mcrypt_generic_deinit(td);
    mcrypt_module_close(td);
    return data;
}

// Pads to a multiple of 32 with bytes that each hold the padding's length. There is always some
// padding, so that it can be removed without doubt: 31 bytes get one byte of value 1, while 32
// bytes, or none, get a full block of value 32.
Bytes Pkcs7(Bytes data) {
    const std::size_t padding = 32 - data.size() % 32;
    data.insert(data.end(), padding, static_cast<std::uint8_t>(padding));
    return data;
}

Bytes ToBytes(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(SaveGameCipherOracle, Sha1HmacAndBase64MatchOpenSsl) {
    // The lengths sit around the 64-byte blocks of SHA-1. Its padding needs a marker byte and an
    // 8-byte length, so 55 bytes still fit in one block and 56 spill into a second. They also
    // cover the Base64 endings with and without padding characters.
    for (std::size_t length : {0u, 1u, 3u, 55u, 56u, 63u, 64u, 65u, 127u, 128u, 1000u}) {
        const Bytes data = Pattern(length, static_cast<std::uint32_t>(length) + 1);
        const auto digest = platform::Sha1::Hash(data);
        EXPECT_EQ(Bytes(digest.begin(), digest.end()), OpenSslSha1(data)) << length;
        // HMAC fills a key up to 64 bytes with zeros but hashes a longer one first, so 64 and 65
        // fall on either side of that switch.
        for (std::size_t keyLength : {0u, 10u, 64u, 65u, 200u}) {
            const Bytes key = Pattern(keyLength, static_cast<std::uint32_t>(keyLength) + 99);
            const auto mac = platform::HmacSha1::Mac(key, data);
            EXPECT_EQ(Bytes(mac.begin(), mac.end()), OpenSslHmac(key, data)) << length << " " << keyLength;
        }
        EXPECT_EQ(platform::Base64::Encode(data), OpenSslBase64(data)) << length;
    }
}

TEST(SaveGameCipherOracle, Pbkdf2MatchesOpenSsl) {
    struct Case {
        std::string password;
        std::size_t saltLength;
        int iterations;
        std::size_t length;
    };
    // PBKDF2 builds its output from 20-byte SHA-1 results. A length of 20 takes exactly one, 32
    // takes two with the second cut short, and 41 takes three but uses a single byte of the last.
    const Case cases[] = {{"password", 4, 1, 20},
                          {"Tq8vLm2Rx4", 32, 1000, 32},
                          {"", 32, 1000, 32},
                          {"a longer password than one block of sixty-four bytes, surely", 16, 3, 41},
                          {"0123456789", 32, 2, 64}};
    for (const Case& c : cases) {
        const Bytes salt = Pattern(c.saltLength, 7);
        EXPECT_EQ(platform::Pbkdf2::DeriveHmacSha1(ToBytes(c.password), salt, c.iterations, c.length),
                  OpenSslPbkdf2(c.password, salt, c.iterations, c.length))
            << c.password;
    }
}

TEST(SaveGameCipherOracle, Rijndael256CbcMatchesMcrypt) {
    // With padding, 0 and 31 bytes fill one block, 32 and 33 need two, 64 needs three, and 500
    // grows to 512.
    for (std::size_t length : {0u, 1u, 31u, 32u, 33u, 64u, 500u}) {
        const Bytes key = Pattern(32, static_cast<std::uint32_t>(length) + 3);
        const Bytes iv = Pattern(32, static_cast<std::uint32_t>(length) + 4);
        const Bytes data = Pattern(length, static_cast<std::uint32_t>(length) + 5);
        const Bytes ours = platform::SaveGameCipher::EncryptCbc(key, iv, data);
        EXPECT_EQ(ours, Mcrypt(key, iv, Pkcs7(data), true)) << length;

        // And mcrypt's ciphertext decrypts with ours.
        Bytes decrypted;
        std::string error;
        ASSERT_TRUE(platform::SaveGameCipher::DecryptCbc(key, iv, Mcrypt(key, iv, Pkcs7(data), true),
                                                         decrypted, error))
            << error;
        // Equality includes the length, so DecryptCbc has to strip the padding too; for length 0
        // the result must be empty.
        EXPECT_EQ(decrypted, data);
    }
}

TEST(SaveGameCipherOracle, WholeFileMatchesOpenSslAndMcryptOnTheSameInputs) {
    const std::string password = "Tq8vLm2Rx4";
    const Bytes salt = Pattern(32, 11);
    const Bytes iv = Pattern(32, 12);
    const std::string json =
        R"({"currentCumulativeLevel":2,"currentLoopNumber":1,"totalPlayedLevelCount":2,"lastWaveId":1,"lastLevelProgress":1.0,"lastLevelName":"Level1"})";
    // The JSON is turned into Base64 before it is encrypted, and the finished file is encoded
    // again, so the text carries two layers of Base64.
    const std::string base64Json = OpenSslBase64(ToBytes(json));

    const Bytes key = OpenSslPbkdf2(password, salt, 1000, 32);
    // The layout is 32 bytes of salt, 32 bytes of IV, then the ciphertext. The salt and IV are
    // stored in the clear because the reader needs them to derive the key and start the CBC chain.
    Bytes whole = salt;
    whole.insert(whole.end(), iv.begin(), iv.end());
    const Bytes ciphertext = Mcrypt(key, iv, Pkcs7(ToBytes(base64Json)), true);
    whole.insert(whole.end(), ciphertext.begin(), ciphertext.end());
    const std::string reference = OpenSslBase64(whole);

    // Encrypt is given the salt and IV here, which makes its output repeatable and lets the whole
    // string be compared.
    EXPECT_EQ(platform::SaveGameCipher::Encrypt(base64Json, password, salt, iv), reference);
    std::string plain, error;
    // Decrypt gets just the file and the password, so it must recover the salt and IV from the
    // first 64 decoded bytes. What it returns is still the inner Base64, not the JSON.
    ASSERT_TRUE(platform::SaveGameCipher::Decrypt(reference, password, plain, error)) << error;
    EXPECT_EQ(plain, base64Json);
}

}  // namespace
