// The block cipher and the whole file format: round trips, the layout of the result, and the failures a
// damaged or wrongly keyed text gives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CipherTestKit.h"
#include "platform/packages/savegame/Base64.h"
#include "platform/packages/savegame/Rijndael.h"
#include "platform/packages/savegame/SaveGameCipher.h"

namespace {

using platform::SaveGameCipher;
using savegame_test::Hex;
using savegame_test::Sequence;

TEST(Rijndael, DecryptInvertsEncryptAndChangesTheBlock) {
    const auto key = Sequence(32, 7, 13);
    const platform::Rijndael cipher(key);
    platform::Rijndael::Block block{};
    // Distinct byte values make a swapped or misplaced byte visible after the round trip.
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<std::uint8_t>(i * 31);
    const platform::Rijndael::Block original = block;
    cipher.EncryptBlock(block);
    EXPECT_NE(block, original);
    cipher.DecryptBlock(block);
    EXPECT_EQ(block, original);
}

TEST(Rijndael, OneKeyBitChangesAboutHalfTheCiphertextBits) {
    auto key = Sequence(32);
    // Both blocks start as zeros, so the key's single flipped bit is the only difference between
    // the two results.
    platform::Rijndael::Block a{}, b{};
    platform::Rijndael(key).EncryptBlock(a);
    key[31] ^= 1;
    platform::Rijndael(key).EncryptBlock(b);
    int differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        differing += __builtin_popcount(static_cast<unsigned>(a[i] ^ b[i]));
    // Half of 256 bits is 128, and the bounds lie 48 to either side. For random bits the standard
    // deviation is 8, so a sound cipher stays well inside.
    EXPECT_GT(differing, 80);  // of 256
    EXPECT_LT(differing, 176);
}

TEST(SaveGameCipher, CbcPadsWithPkcs7ToWholeBlocks) {
    const auto key = Sequence(32);
    const auto iv = Sequence(32, 100);
    for (std::size_t length : {0u, 1u, 31u, 32u, 33u, 100u}) {
        const auto data = Sequence(length, 1);
        const auto encrypted = SaveGameCipher::EncryptCbc(key, iv, data);
        // Padding is added even when the data already fills its blocks: 0 and 31 bytes give 32, 32
        // bytes give 64, and 100 bytes give 128.
        EXPECT_EQ(encrypted.size(), (length / 32 + 1) * 32) << length;
        std::vector<std::uint8_t> decrypted;
        std::string error;
        ASSERT_TRUE(SaveGameCipher::DecryptCbc(key, iv, encrypted, decrypted, error)) << error;
        EXPECT_EQ(decrypted, data);
    }
}

TEST(SaveGameCipher, ResultIsBase64OfSaltIvAndCiphertext) {
    const auto salt = Sequence(32, 1);
    const auto iv = Sequence(32, 50);
    const std::string plain = "eyJhIjoxfQ==";
    const std::string text = SaveGameCipher::Encrypt(plain, "0123456789", salt, iv);
    std::vector<std::uint8_t> whole;
    std::string error;
    ASSERT_TRUE(platform::Base64::Decode(text, whole, error));
    // Salt and iv take 32 bytes each, and the 12 characters of plain text are padded to one block
    // of 32.
    ASSERT_EQ(whole.size(), 32u + 32u + 32u);
    EXPECT_EQ(std::vector<std::uint8_t>(whole.begin(), whole.begin() + 32), salt);
    EXPECT_EQ(std::vector<std::uint8_t>(whole.begin() + 32, whole.begin() + 64), iv);
    // The salt travels in the text, so the password alone is enough to derive the same key again.
    const auto key = SaveGameCipher::DeriveKey("0123456789", salt);
    EXPECT_EQ(std::vector<std::uint8_t>(whole.begin() + 64, whole.end()),
              SaveGameCipher::EncryptCbc(key, iv, savegame_test::Bytes(plain)));
}

TEST(SaveGameCipher, RoundTripsAndDrawsNewSaltAndIvEachTime) {
    const std::string plain = "eyJjdXJyZW50Q3VtdWxhdGl2ZUxldmVsIjoxfQ==";
    const std::string first = SaveGameCipher::Encrypt(plain, "0123456789");
    const std::string second = SaveGameCipher::Encrypt(plain, "0123456789");
    EXPECT_NE(first, second);
    for (const std::string& text : {first, second}) {
        std::string decrypted, error;
        ASSERT_TRUE(SaveGameCipher::Decrypt(text, "0123456789", decrypted, error)) << error;
        EXPECT_EQ(decrypted, plain);
    }
}

TEST(SaveGameCipher, ReportsWhatIsWrongWithABadText) {
    // Fixed salt and iv make this text the same in every run, so the damage below has a known
    // effect.
    const std::string good =
        SaveGameCipher::Encrypt("some text", "0123456789", Sequence(32), Sequence(32, 9));
    std::string damaged = good;
    // The text has 128 characters, and number 64 begins byte 48, which is byte 16 of the iv. In
    // CBC a changed iv bit flips the same bit of the first decrypted block, here the only one.
    // "some text" fills 9 bytes and the other 23 are padding, so byte 16 no longer matches the
    // rest.
    damaged[damaged.size() / 2] =
        damaged[damaged.size() / 2] == 'A' ? 'B' : 'A';  // flips bits of the last block
    // The 100 bytes pass the check for the shortest length, 96, but leave 36 after salt and iv,
    // which is no multiple of 32.
    const std::pair<std::string, std::string> cases[] = {
        {"not base64 at all!", "not Base64"},
        {good.substr(0, 88), "shorter than salt, iv and one block"},  // 66 bytes
        {platform::Base64::Encode(std::vector<std::uint8_t>(100, 1)), "not a whole number"},
        {damaged, "no valid padding"},
    };
    for (const auto& [text, why] : cases) {
        std::string decrypted, error;
        EXPECT_FALSE(SaveGameCipher::Decrypt(text, "0123456789", decrypted, error)) << text;
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
}

TEST(SaveGameCipher, WrongPasswordIsRefused) {
    // A wrong key leaves valid padding by chance in about 1 of 256 cases; several salts make that
    // practically impossible for all of them together.
    int refused = 0;
    // Each s gives another salt and so another key, which makes the eight attempts independent.
    for (std::uint8_t s = 0; s < 8; ++s) {
        const std::string text =
            SaveGameCipher::Encrypt("some text", "0123456789", Sequence(32, s), Sequence(32, 3));
        std::string decrypted, error;
        if (!SaveGameCipher::Decrypt(text, "9876543210", decrypted, error)) ++refused;
        EXPECT_NE(decrypted, "some text");
    }
    // One chance hit on valid padding is allowed for; the check inside the loop still demands that
    // it does not yield the original text.
    EXPECT_GE(refused, 7);
}

TEST(SaveGameCipher, RandomBytesDiffer) {
    const auto a = SaveGameCipher::RandomBytes(32);
    const auto b = SaveGameCipher::RandomBytes(32);
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(Hex(a), Hex(b));
}

}  // namespace
