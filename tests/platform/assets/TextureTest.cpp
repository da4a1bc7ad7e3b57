/*
 * Checks PNG pictures at two levels. The first tests decode bytes directly into a Texture,
 * comparing pixels or the reason for a refusal. The later ones load pictures through the asset
 * database, from strings and from a folder on disk, and follow an Image component's reference to
 * them. Pictures are encoded by the test itself, so damaged ones are made by cutting or altering
 * good bytes.
 */
#include <gtest/gtest.h>

#include "ContentTestKit.h"
#include "Game/SaveLoad/TempDataDirectory.h"
#include "TestPng.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Documents.h"
#include "platform/assets/Texture.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTypes.h"

using namespace platform;

namespace {

TEST(Texture, DecodesAPngIntoRgbaRowsFromTheTop) {
    // 2 x 2: red, green on the top row; blue, half-clear white below.
    const std::string png =
        test_png::Encode(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128});
    Texture texture;
    std::string error;
    ASSERT_TRUE(texture.Decode(png, error)) << error;
    EXPECT_EQ(texture.width(), 2);
    EXPECT_EQ(texture.height(), 2);
    // PixelAt takes the column first and counts rows from the top, so (1, 0) is the green texel
    // and (0, 1) the blue one.
    EXPECT_EQ(texture.PixelAt(1, 0), (Color{0, 1, 0, 1}));
    EXPECT_EQ(texture.PixelAt(0, 1), (Color{0, 0, 1, 1}));
    EXPECT_NEAR(texture.PixelAt(1, 1).a, 128 / 255.0f, 1e-6f);
}

struct BadPicture {
    const char* name;
    std::string bytes;
    // The beginning of the expected message, not all of it: "DamagedPixels" stops at an opening
    // bracket, leaving the details after it open.
    const char* error;
};

class TextureRefuses : public ::testing::TestWithParam<BadPicture> {};

TEST_P(TextureRefuses, ABadFileSayingWhatIsWrongAndStaysEmpty) {
    Texture texture;
    std::string error;
    EXPECT_FALSE(texture.Decode(GetParam().bytes, error));
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(error.rfind(GetParam().error, 0), 0u) << error;
    EXPECT_EQ(texture.width(), 0);
    EXPECT_TRUE(texture.pixels().empty());
}

std::string Damaged() {
    std::string png = test_png::Solid(16, 16, 10, 20, 30);
    // The signature takes 8 bytes, the header chunk 25, and the length and type of the pixel chunk
    // 8, so pixel data starts at byte 41. The last 16 bytes are that chunk's checksum and the
    // 12-byte end chunk. Staying between them keeps the chunk layout readable, so the failure
    // comes from the pixel data.
    for (std::size_t i = 45; i < png.size() - 16; ++i)
        png[i] = static_cast<char>(png[i] ^ 0x5a);  // the compressed pixels
    return png;
}

// Cutting at 33 bytes ends the file exactly after the header chunk, so the end chunk is what is
// missed; cutting at 50 ends it inside the pixel chunk. TooWide changes only the header, so the
// size must be refused even though the small picture's data follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextureRefuses,
    ::testing::Values(BadPicture{"Empty", "", "not a PNG file: it does not begin with the PNG signature"},
                      BadPicture{"Json", R"({"type": "Texture"})",
                                 "not a PNG file: it does not begin with the PNG signature"},
                      BadPicture{"Cut", test_png::Solid(16, 16, 1, 2, 3).substr(0, 50),
                                 "damaged PNG: cut short: the file ends inside its \"IDAT\" chunk"},
                      BadPicture{"NoEnd", test_png::Solid(16, 16, 1, 2, 3).substr(0, 33),
                                 "damaged PNG: cut short: the file ends before its \"IEND\" chunk"},
                      BadPicture{"DamagedPixels", Damaged(), "damaged PNG: its pixel data is corrupt ("},
                      BadPicture{"TooWide", test_png::WithSize(test_png::Solid(4, 4, 1, 2, 3), 5000, 4),
                                 "too large: 5000x4 pixels, at most 2048 on a side"}),
    [](const auto& info) { return std::string(info.param.name); });

class TextureContent : public assets_test::ContentTest {
protected:
    // Image belongs to the UI types, and kBadge cannot load until they are registered.
    void SetUp() override { RegisterUiTypes(); }
};

// A picture is referred to with its ".png" extension, whereas JSON documents are referred to
// without theirs.
constexpr const char* kBadge = R"({"type": "Template", "root": {"name": "Badge", "components": [
    {"type": "Image", "texture": "ui/Card.png", "imageType": "Sliced", "border": [3, 3, 3, 3]}]}})";

TEST_F(TextureContent, APictureIsAnAssetAtItsPathWithTheExtensionThatImagesReferTo) {
    AssetDatabase& db = AssetDatabase::Current();
    ASSERT_TRUE(
        db.LoadTexts({{"ui/Card.png", test_png::Solid(8, 8, 200, 100, 50)}, {"templates/Badge", kBadge}}))
        << Errors();
    auto* card = db.Find<Texture>("ui/Card.png");
    ASSERT_NE(card, nullptr);
    // The extension is part of the name as well as of the path.
    EXPECT_EQ(card->name(), "Card.png");
    EXPECT_EQ(card->width(), 8);
    const Image* image = db.Find<Template>("templates/Badge")->root()->GetComponent<Image>();
    // The component holds the database's own Texture, not a copy.
    EXPECT_EQ(image->texture, card);
    EXPECT_EQ(image->border, Vector4(3, 3, 3, 3));
}

TEST_F(TextureContent, ABadOrMissingPictureIsALoadErrorNamingTheFile) {
    AssetDatabase& db = AssetDatabase::Current();
    EXPECT_FALSE(db.LoadTexts({{"ui/Card.png", "GIF89a"}, {"templates/Badge", kBadge}}));
    // A picture that fails to decode is reported once, at its own file. This differs from a
    // missing picture, where the reference itself is the error.
    ASSERT_EQ(db.errors().size(), 1u) << Errors() << "what refers to a bad picture adds no error of its own";
    EXPECT_EQ(db.errors()[0],
              "content/ui/Card.png: not a PNG file: it does not begin with the PNG signature");
}

TEST_F(TextureContent, AMissingPictureIsALoadErrorNamingTheFileExpected) {
    AssetDatabase& db = AssetDatabase::Current();
    EXPECT_FALSE(db.LoadTexts({{"templates/Badge", kBadge}}));
    ASSERT_EQ(db.errors().size(), 1u) << Errors();
    // Searches within the line because it begins with the place that holds the reference, which
    // this test leaves open.
    EXPECT_NE(db.errors()[0].find("no asset at \"ui/Card.png\" (expected content/ui/Card.png)"),
              std::string::npos)
        << db.errors()[0];
}

TEST_F(TextureContent, AContentFolderLoadsItsPngFilesBesideTheJson) {
    const game_test::TempFolder content("pictures");
    content.Write("ui/images/Card.png", test_png::Solid(4, 2, 0, 0, 0));
    content.Write("templates/Badge.json", R"({"type": "Template", "root": {"name": "Badge",
        "components": [{"type": "Image", "texture": "ui/images/Card.png"}]}})");
    // A bad file next to good ones: the load as a whole must fail, yet the good picture must still
    // be found afterwards.
    content.Write("ui/images/Broken.png", "broken");
    AssetDatabase& db = AssetDatabase::Current();
    EXPECT_FALSE(db.LoadDirectory(content.path()));
    ASSERT_EQ(db.errors().size(), 1u) << Errors();
    // Messages begin with the loaded folder's own name, which is taken from the path here because
    // the folder is a temporary one.
    EXPECT_EQ(
        db.errors()[0].rfind(content.path().filename().string() + "/ui/images/Broken.png: not a PNG file", 0),
        0u)
        << db.errors()[0];
    ASSERT_NE(db.Find<Texture>("ui/images/Card.png"), nullptr);
    EXPECT_EQ(db.Find<Texture>("ui/images/Card.png")->width(), 4);
}

}  // namespace
