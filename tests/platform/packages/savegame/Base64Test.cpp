/*
 * Holds the Base64 encoder and decoder to published examples, to a round trip of all byte values,
 * and to texts that must be skipped over or refused. Decoding reports success by its return value
 * and fills either the bytes or an error text, so the tests check that value before they trust the
 * bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CipherTestKit.h"
#include "platform/packages/savegame/Base64.h"

namespace {

TEST(Base64, EncodesAndDecodesTheRfc4648Examples) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(platform::Base64::Encode(plain), encoded);
        std::vector<std::uint8_t> decoded;
        std::string error;
        ASSERT_TRUE(platform::Base64::Decode(encoded, decoded, error)) << error;
        EXPECT_EQ(std::string(decoded.begin(), decoded.end()), plain);
    }
}

TEST(Base64, RoundTripsEveryByteValue) {
    // 256 is 85 groups of three and one byte over, so this also covers a long text that ends in
    // two padding signs.
    const auto bytes = savegame_test::Sequence(256);
    std::vector<std::uint8_t> decoded;
    std::string error;
    ASSERT_TRUE(platform::Base64::Decode(platform::Base64::Encode(bytes), decoded, error));
    EXPECT_EQ(decoded, bytes);
}

TEST(Base64, SkipsWhitespace) {
    std::vector<std::uint8_t> decoded;
    std::string error;
    ASSERT_TRUE(platform::Base64::Decode("Zm9v\r\nYmFy\n", decoded, error));
    EXPECT_EQ(std::string(decoded.begin(), decoded.end()), "foobar");
}

TEST(Base64, RejectsMalformedText) {
    // Each text breaks one rule, and only a part of the message is compared. In the second, '!' is
    // character 33 and stands at offset 4, counted from 0.
    const std::pair<const char*, const char*> cases[] = {
        {"Zm9", "not a multiple of 4"},        {"Zm9v!mFy", "character 33 at offset 4"},
        {"Zg==Zm9v", "padding in the middle"}, {"Z===", "padding in the middle"},
        {"Zm=v", "data after padding"},
    };
    for (const auto& [text, why] : cases) {
        std::vector<std::uint8_t> decoded;
        std::string error;
        EXPECT_FALSE(platform::Base64::Decode(text, decoded, error)) << text;
        EXPECT_NE(error.find(why), std::string::npos) << text << ": " << error;
    }
}

}  // namespace
