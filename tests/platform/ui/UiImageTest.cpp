// Pictures in the UI: the atlas they are packed into, sliced images, and fills cut from them.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/assets/TestPng.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawList.h"

namespace platform {
namespace {

// The picture is encoded to PNG and decoded again, so the texture is filled the way a loaded file
// would be. Sizes above 256 make the colour values wrap around, which is harmless where only the
// size counts.
std::unique_ptr<Texture> MakeTexture(int width, int height) {
    // Each texel's red is its column, green its row, so a texture coordinate says where it reads.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255});
    }
    auto texture = std::make_unique<Texture>();
    std::string error;
    // EXPECT rather than ASSERT, since a fatal assertion returns without a value and cannot stand
    // in a function that returns one.
    EXPECT_TRUE(texture->Decode(test_png::Encode(width, height, rgba), error)) << error;
    return texture;
}

// The atlas texel a texture coordinate falls in.
const std::uint8_t* AtlasTexel(const UiImageAtlas& atlas, Vector2 uv) {
    // Row 0 of the pixels lies at v = 0. The coordinate is not clamped, so it must fall inside the
    // atlas.
    const int x = static_cast<int>(std::floor(uv.x * atlas.width()));
    const int y = static_cast<int>(std::floor(uv.y * atlas.height()));
    return &atlas.pixels()[(static_cast<std::size_t>(y) * atlas.width() + x) * 4];
}

TEST(UiImageAtlas, PacksPicturesApartWithTheirEdgesRepeatedAroundThem) {
    UiImageAtlas atlas;
    const auto a = MakeTexture(20, 10), b = MakeTexture(6, 30);
    UiImageAtlas::Placement pa, pb, again;
    ASSERT_TRUE(atlas.Place(*a, pa));
    ASSERT_TRUE(atlas.Place(*b, pb));
    const int version = atlas.version();
    // Placing the same texture again must give back the first placement and leave the version
    // alone, so whoever watches the version sees no change.
    ASSERT_TRUE(atlas.Place(*a, again));
    EXPECT_EQ(atlas.version(), version) << "a picture is packed once";
    EXPECT_EQ(again.uvMin, pa.uvMin);
    // V grows downwards in the atlas, so a picture's uvMax has the smaller v. The second picture
    // must lie either to the right of the first or below it.
    EXPECT_TRUE(pb.uvMin.x >= pa.uvMax.x || pb.uvMax.y >= pa.uvMin.y) << "apart";

    // The size of one texel in texture coordinates. Steps of half a texel from a corner land on
    // texel centres, where rounding cannot tip the lookup into a neighbour.
    const Vector2 texel{1.0f / atlas.width(), 1.0f / atlas.height()};
    // uvMin is the bottom-left corner: the picture's last row, first column.
    const std::uint8_t* bottomLeft = AtlasTexel(atlas, pa.uvMin + Vector2{0.5f, -0.5f} * texel);
    EXPECT_EQ(bottomLeft[0], 0);
    // The picture is 10 rows high, so its last row is 9; likewise its last column is 19.
    EXPECT_EQ(bottomLeft[1], 9);
    const std::uint8_t* topRight = AtlasTexel(atlas, pa.uvMax + Vector2{-0.5f, 0.5f} * texel);
    EXPECT_EQ(topRight[0], 19);
    EXPECT_EQ(topRight[1], 0);
    // One texel outside every edge is the edge again, so filtering never reads the neighbour.
    EXPECT_EQ(AtlasTexel(atlas, pa.uvMin + Vector2{-0.5f, 0.5f} * texel)[1], 9);
    EXPECT_EQ(AtlasTexel(atlas, pa.uvMax + Vector2{0.5f, -0.5f} * texel)[0], 19);
    // Half a texel below the second picture's bottom edge still reads its last row, 29 of 30.
    EXPECT_EQ(AtlasTexel(atlas, pb.uvMin + Vector2{0.5f, 0.5f} * texel)[1], 29);

    // A texture that has decoded nothing has no pixels to pack and is refused.
    Texture empty;
    UiImageAtlas::Placement none;
    EXPECT_FALSE(atlas.Place(empty, none));
}

TEST(UiImageAtlas, AFullAtlasDrawsLaterPicturesWithoutThem) {
    UiImageAtlas atlas;
    // All the textures stay alive to the end, so each one is a distinct object to the atlas.
    std::vector<std::unique_ptr<Texture>> placed;
    UiImageAtlas::Placement p;
    for (int i = 0; i < 4; ++i) {  // two rows of two fill 2048 x 2048
        placed.push_back(MakeTexture(1000, 1000));
        ASSERT_TRUE(atlas.Place(*placed.back(), p)) << i;
    }
    EXPECT_EQ(atlas.height(), UiImageAtlas::kMaxHeight);
    // Two pictures of 1000 leave 48 texels of 2048 in either direction, so even one of 100 finds
    // no room. Place reports that by returning false.
    const auto late = MakeTexture(100, 100);
    EXPECT_FALSE(atlas.Place(*late, p));
}

class UiImages : public ::testing::Test {
protected:
    // The order of these members matters, because they are initialised from top to bottom: the
    // canvas is created in the engine's scene, and the picture refers to the texture made just
    // before it.
    Engine engine;
    GameObject& canvas = engine.scene().CreateObject("UI");
    UiImageAtlas atlas;
    std::unique_ptr<Texture> texture = MakeTexture(30, 20);
    Texture& picture = *texture;

    void SetUp() override {
        canvas.AddComponent<Canvas>();
        Input::Of(engine).SetScreenSize(1080, 1920);
    }
    // With anchors and pivot all at (0, 0), the placement's x and y are the bottom-left corner in
    // canvas units. The image has no texture yet, so it is drawn plain unless the test sets one.
    Image& AddImage(Rect placement) {
        GameObject& o = engine.scene().CreateObject("Image", &canvas.transform());
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = {placement.x, placement.y};
        rt.sizeDelta = {placement.width, placement.height};
        return o.AddComponent<Image>();
    }
    // At half the reference size, so the canvas scale is 0.5.
    UiDrawList Build() { return UiDrawList::Build(engine.scene(), {540, 960}, FontAtlas::Builtin(), &atlas); }
    // Turns a point of the picture, from (0, 0) at the bottom left to (1, 1) at the top right,
    // into atlas coordinates. Since a picture is packed once, this gives the same placement that
    // Build used, whichever of them runs first.
    Vector2 Uv(Vector2 local) {
        UiImageAtlas::Placement p;
        EXPECT_TRUE(atlas.Place(picture, p));
        return p.uvMin + (p.uvMax - p.uvMin) * local;
    }
};

TEST_F(UiImages, ASimplePictureIsStretchedOverItsRectangle) {
    Image& image = AddImage({100, 100, 400, 200});
    image.texture = &picture;
    const UiDrawList list = Build();
    ASSERT_EQ(list.quads.size(), 1u);
    EXPECT_TRUE(list.quads[0].picture);
    EXPECT_FALSE(list.quads[0].text);
    // The canvas scale of 0.5 halves both position and size.
    EXPECT_EQ(list.quads[0].rect, (Rect{50, 50, 200, 100}));
    EXPECT_EQ(list.quads[0].uvMin, Uv({0, 0}));
    EXPECT_EQ(list.quads[0].uvMax, Uv({1, 1}));

    UiDrawList noAtlas = UiDrawList::Build(engine.scene(), {540, 960}, FontAtlas::Builtin());
    ASSERT_EQ(noAtlas.quads.size(), 1u);
    EXPECT_FALSE(noAtlas.quads[0].picture) << "without an atlas a picture is drawn plain";
}

TEST_F(UiImages, ASlicedPictureKeepsItsBordersAtTheirSizeAndStretchesTheMiddle) {
    Image& image = AddImage({100, 100, 400, 200});
    image.texture = &picture;
    image.imageType = ImageType::Sliced;
    image.border = {6, 4, 3, 5};  // left, bottom, right, top texels
    image.borderScale = 2.0f;     // canvas units a texel; the canvas halves them again
    const UiDrawList list = Build();
    // Three columns by three rows, listed row by row from the bottom, so the corners checked below
    // are 0 and 8 and the middle is 4.
    ASSERT_EQ(list.quads.size(), 9u);
    // Bottom-left corner, then the middle, then the top-right corner.
    EXPECT_EQ(list.quads[0].rect, (Rect{50, 50, 6, 4}));
    EXPECT_EQ(list.quads[0].uvMin, Uv({0, 0}));
    // Texture coordinates are cut at the border in texels over the picture's size of 30 by 20,
    // whatever size the border is drawn at.
    EXPECT_EQ(list.quads[0].uvMax, Uv({6.0f / 30, 4.0f / 20}));
    // On the screen a texel is 2 * 0.5 = 1 pixel. The middle starts at 50 + 6 and 50 + 4 and takes
    // what the borders leave, 191 by 91.
    EXPECT_EQ(list.quads[4].rect, (Rect{56, 54, 200 - 6 - 3, 100 - 4 - 5}));
    EXPECT_EQ(list.quads[4].uvMin, Uv({6.0f / 30, 4.0f / 20}));
    EXPECT_EQ(list.quads[4].uvMax, Uv({1 - 3.0f / 30, 1 - 5.0f / 20}));
    // The corner is set against the far edges: 50 + 200 - 3 is 247 and 50 + 100 - 5 is 145.
    EXPECT_EQ(list.quads[8].rect, (Rect{247, 145, 3, 5}));
    EXPECT_EQ(list.quads[8].uvMax, Uv({1, 1}));
}

TEST_F(UiImages, BordersTooWideForTheirRectangleShrinkTogetherAndAPlainSlicedImageIsOneQuad) {
    Image& image = AddImage({0, 0, 40, 400});
    image.texture = &picture;
    image.imageType = ImageType::Sliced;
    // Both side borders shrink by the same factor and keep their ratio of 1 to 3, so the 20 screen
    // pixels split into 5 and 15. Nothing is left for the middle, and the zero borders at top and
    // bottom give no rows of their own.
    image.border = {10, 0, 30, 0};
    image.borderScale = 2.0f;  // 20 + 60 screen pixels into a rectangle 20 wide
    // With no texture there is nothing to slice, so this one stays a single quad despite its type.
    AddImage({600, 0, 100, 100}).imageType = ImageType::Sliced;
    const UiDrawList list = Build();
    ASSERT_EQ(list.quads.size(), 3u) << "left and right of one row, no middle; then the plain one";
    EXPECT_FLOAT_EQ(list.quads[0].rect.width, 5.0f);
    EXPECT_FLOAT_EQ(list.quads[1].rect.width, 15.0f);
    EXPECT_FLOAT_EQ(list.quads[1].rect.x, 5.0f);
    EXPECT_FALSE(list.quads[2].picture);
}

TEST_F(UiImages, AHorizontalFillOfABorderedPictureIsSlicedOverThePartItShows) {
    Image& image = AddImage({0, 0, 400, 40});
    image.texture = &picture;
    image.imageType = ImageType::Filled;
    image.border = {10, 10, 10, 10};
    image.fillOrigin = 1;  // from the right
    image.SetFillAmount(0.25f);
    const UiDrawList list = Build();
    ASSERT_EQ(list.quads.size(), 9u);
    // On the screen the image is 200 wide, and a quarter from the right starts at 150. The slicing
    // is done on that 50-wide part, so the visible end has a full border instead of a cut through
    // the middle.
    EXPECT_EQ(list.quads[0].rect, (Rect{150, 0, 5, 5})) << "the shown quarter's own rounded end";
    EXPECT_EQ(list.quads[8].rect.x + list.quads[8].rect.width, 200.0f);
}

// Points inside any quad of the list (triangles 0-1-2 and 0-2-3 of its corners).
bool Covered(const UiDrawList& list, Vector2 p) {
    auto inside = [&](Vector2 a, Vector2 b, Vector2 c) {
        // The sign tells on which side of the line from u to v the point lies, and zero means on
        // it.
        auto side = [&](Vector2 u, Vector2 v) { return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x); };
        const float d1 = side(a, b), d2 = side(b, c), d3 = side(c, a);
        // A point is outside only when the signs are mixed, so both windings work and edges count
        // as inside. In a triangle squashed flat the three values add up to zero, so points off
        // its line are rightly left out.
        return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
    };
    for (const UiQuad& q : list.quads) {
        const auto c = q.Corners();
        if (inside(c[0], c[1], c[2]) || inside(c[0], c[2], c[3])) return true;
    }
    return false;
}

// Uses the shoelace formula on each quad and takes the absolute value, so winding does not matter.
// Quads that overlap are counted twice, which makes the area check fail where a coverage check
// alone would pass.
float Area(const UiDrawList& list) {
    float area = 0.0f;
    for (const UiQuad& q : list.quads) {
        const auto c = q.Corners();
        float twice = 0.0f;
        for (int i = 0; i < 4; ++i)
            twice += c[i].x * c[(i + 1) % 4].y - c[(i + 1) % 4].x * c[i].y;
        area += std::abs(twice) * 0.5f;
    }
    return area;
}

struct RadialCase {
    const char* name;
    float amount;
    // Where the sweep starts: 0 bottom, 1 right, 2 top, 3 left.
    int origin;
    bool clockwise;
    // Kept apart from the amount, because a share of the turn is not always the same share of the
    // area.
    float area;                        // share of the rectangle
    std::vector<Vector2> covered, bare;  // local points, 0..1 across the rectangle
};

// Adds a parameter to the image fixture, so each case runs as a test of its own with a new engine
// and atlas.
class UiRadialFill : public UiImages, public ::testing::WithParamInterface<RadialCase> {};

TEST_P(UiRadialFill, SweepsFromItsOriginAroundTheCentre) {
    const RadialCase& c = GetParam();
    Image& image = AddImage({200, 200, 400, 200});  // 200 x 100 on the screen, from (100, 100)
    image.texture = &picture;
    image.imageType = ImageType::Filled;
    image.fillMethod = FillMethod::Radial360;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.SetFillAmount(c.amount);
    const UiDrawList list = Build();
    // The rectangle covers 20000 square pixels, and one of them is allowed for rounding.
    EXPECT_NEAR(Area(list), c.area * 200 * 100, 1.0f);
    for (Vector2 p : c.covered)
        EXPECT_TRUE(Covered(list, Vector2{100, 100} + p * Vector2{200, 100})) << p.x << ", " << p.y;
    for (Vector2 p : c.bare)
        EXPECT_FALSE(Covered(list, Vector2{100, 100} + p * Vector2{200, 100})) << p.x << ", " << p.y;
    // A fill cuts the picture and must not squeeze it. So each corner has to carry the texture
    // coordinate that belongs to its own place in the full rectangle.
    for (const UiQuad& q : list.quads) {
        const auto corners = q.Corners();
        const auto uvs = q.CornerUvs();
        for (int i = 0; i < 4; ++i) {
            // Undoes the placement on the screen, giving 0 to 1 across the rectangle.
            const Vector2 local = (corners[i] - Vector2{100, 100}) / Vector2{200, 100};
            EXPECT_NEAR(uvs[i].x, Uv(local).x, 1e-6f);
            EXPECT_NEAR(uvs[i].y, Uv(local).y, 1e-6f);
        }
    }
}

// Angles are measured as if the rectangle were a square, so an eighth of a turn ends exactly in a
// corner whatever the proportions. For a sixteenth, the edge is met 0.5 * tan(22.5 degrees) =
// 0.207 from the middle of the bottom, and the triangle up to the centre covers 0.207 * 0.5 / 2 =
// 0.0518. Clockwise from the bottom runs towards the left. The case names become test names, so
// they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiRadialFill,
    ::testing::Values(
        RadialCase{"Nothing", 0.0f, 0, true, 0.0f, {}, {{0.5f, 0.1f}, {0.1f, 0.1f}}},
        // tan(22.5 degrees) / 2 of a quarter of the rectangle.
        RadialCase{"ASixteenthFromTheBottomClockwise", 0.0625f, 0, true, 0.0517767f, {{0.45f, 0.05f}},
                   {{0.1f, 0.1f}, {0.55f, 0.05f}}},
        RadialCase{"AnEighthFromTheBottomClockwise", 0.125f, 0, true, 0.125f, {{0.3f, 0.1f}}, {{0.1f, 0.3f}, {0.7f, 0.1f}}},
        RadialCase{"AQuarterFromTheBottomClockwise", 0.25f, 0, true, 0.25f, {{0.1f, 0.1f}, {0.4f, 0.4f}},
                   {{0.9f, 0.1f}, {0.1f, 0.9f}}},
        RadialCase{"AQuarterFromTheRightAnticlockwise", 0.25f, 1, false, 0.25f, {{0.9f, 0.9f}},
                   {{0.9f, 0.1f}, {0.1f, 0.9f}}},
        RadialCase{"HalfFromTheTopClockwise", 0.5f, 2, true, 0.5f, {{0.9f, 0.9f}, {0.9f, 0.1f}},
                   {{0.1f, 0.9f}, {0.1f, 0.1f}}},
        RadialCase{"ThreeQuartersFromTheLeftClockwise", 0.75f, 3, true, 0.75f, {{0.1f, 0.9f}, {0.9f, 0.1f}},
                   {{0.1f, 0.1f}}},
        RadialCase{"Whole", 1.0f, 0, false, 1.0f, {{0.05f, 0.05f}, {0.95f, 0.95f}, {0.05f, 0.95f}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
