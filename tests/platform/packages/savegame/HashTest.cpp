// Known answers for SHA-1 (FIPS 180 examples), HMAC-SHA1 (RFC 2202) and PBKDF2-HMAC-SHA1 (RFC 6070).

#include <gtest/gtest.h>

#include <string>

#include "CipherTestKit.h"
#include "platform/packages/savegame/HmacSha1.h"
#include "platform/packages/savegame/Pbkdf2.h"
#include "platform/packages/savegame/Sha1.h"

namespace {

using savegame_test::Bytes;
using savegame_test::Hex;

TEST(Sha1, MatchesTheStandardExamples) {
    struct Case {
        std::string message;
        const char* digest;
    };
    // The 56-byte message is the awkward one: the end marker and the 8-byte length no longer fit
    // in its 64-byte block, so padding spills into a second. The million letters run through many
    // blocks.
    const Case cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hex(platform::Sha1::Hash(Bytes(c.message))), c.digest) << c.message.size();
}

TEST(Sha1, GivesTheSameDigestWhateverTheUpdateSplit) {
    const std::string message(200, 'x');
    // SHA-1 works on 64-byte blocks, so 63, 64 and 65 leave the first update one byte short of a
    // block, exactly at its end, and one byte into the next. A split at 0 makes the first update
    // empty.
    for (std::size_t split : {0u, 1u, 55u, 56u, 63u, 64u, 65u, 199u}) {
        platform::Sha1 sha;
        const auto bytes = Bytes(message);
        sha.Update(std::span(bytes).subspan(0, split));
        sha.Update(std::span(bytes).subspan(split));
        EXPECT_EQ(sha.Final(), platform::Sha1::Hash(bytes)) << split;
    }
}

TEST(HmacSha1, MatchesRfc2202) {
    struct Case {
        std::vector<std::uint8_t> key;
        std::string message;
        const char* mac;
    };
    // Keys longer than the 64-byte block are hashed before use, which the 80-byte keys exercise;
    // the 20-byte and 4-byte keys are filled up with zeros instead.
    const Case cases[] = {
        {std::vector<std::uint8_t>(20, 0x0b), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {Bytes("Jefe"), "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {std::vector<std::uint8_t>(20, 0xaa), std::string(50, '\xdd'),
         "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {std::vector<std::uint8_t>(80, 0xaa), "Test Using Larger Than Block-Size Key - Hash Key First",
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {std::vector<std::uint8_t>(80, 0xaa),
         "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
         "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hex(platform::HmacSha1::Mac(c.key, Bytes(c.message))), c.mac) << c.message;
}

TEST(Pbkdf2, MatchesRfc6070) {
    struct Case {
        std::string password;
        std::string salt;
        int iterations;
        std::size_t length;
        const char* key;
    };
    // One round of the derivation yields 20 bytes. A length of 25 therefore takes a whole first
    // block and 5 bytes of a second, while 16 cuts the first one short. The explicit lengths 9 and
    // 5 keep the zero bytes inside the last password and salt, where a plain literal would end
    // early.
    const Case cases[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16,
         "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            Hex(platform::Pbkdf2::DeriveHmacSha1(Bytes(c.password), Bytes(c.salt), c.iterations, c.length)),
            c.key)
            << c.password << " " << c.iterations;
    }
}

}  // namespace
