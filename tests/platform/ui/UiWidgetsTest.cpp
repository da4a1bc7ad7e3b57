/*
 * Runs UI widgets through a real engine and checks what they draw and how they react to pointers.
 * The fixture supplies a canvas, helpers that place elements by their bottom-left corner, and a
 * tap made of two frames. Drawing tests build a UiDrawList straight from the scene and inspect its
 * quads without running a frame. Click tests feed Input and then run frames, since clicks are
 * delivered while a frame runs.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiPointerSystem.h"

namespace platform {
namespace {

class UiWidgets : public ::testing::Test {
protected:
    Engine engine;
    // Must stay declared after engine: members are initialised in declaration order, and this one
    // uses the engine.
    GameObject& canvas = engine.scene().CreateObject("UI");

    void SetUp() override {
        canvas.AddComponent<Canvas>();
        UiPointerSystem::Of(engine);
        // The same size as the reference layout, so the scale is 1 and pointer positions can be
        // written in layout units.
        Input::Of(engine).SetScreenSize(1080, 1920);
    }
    GameObject& Element(const char* name, Rect placement, Transform* parent = nullptr) {
        GameObject& o = engine.scene().CreateObject(name, parent ? parent : &canvas.transform());
        auto& rt = o.AddComponent<RectTransform>();
        // With anchors and pivot at zero, the placement reads directly as bottom-left corner and
        // size within the parent.
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = {placement.x, placement.y};
        rt.sizeDelta = {placement.width, placement.height};
        return o;
    }
    Button& AddButton(const char* name, Rect placement, int& clicks) {
        auto& b = Element(name, placement).AddComponent<Button>();
        // The handler holds a reference to the caller's counter, so no frame may deliver a click
        // after that counter has gone out of scope.
        b.onClick += [&clicks] { ++clicks; };
        return b;
    }
    void Tap(Vector2 down, Vector2 up) {
        Input& input = Input::Of(engine);
        input.MouseMove(down);
        input.MouseButton(0, true);
        // The press gets a frame of its own, so the button under it is known before the pointer
        // moves and lets go.
        engine.Frame(0.02f);
        input.MouseMove(up);
        input.MouseButton(0, false);
        engine.Frame(0.02f);
    }
};

TEST_F(UiWidgets, ImagesBecomeQuadsWithTheirColourAndFill) {
    auto& bar = Element("Bar", {100, 100, 400, 40}).AddComponent<Image>();
    bar.color = {1, 0, 0, 0.5f};
    bar.imageType = ImageType::Filled;
    bar.SetFillAmount(0.5f);
    // A fully transparent image adds no quad, which is why one quad is expected below.
    Element("Hidden", {0, 0, 10, 10}).AddComponent<Image>().color.a = 0.0f;
    const UiDrawList list = UiDrawList::Build(engine.scene(), {540, 960}, FontAtlas::Builtin());
    ASSERT_EQ(list.quads.size(), 1u);
    // The 540x960 screen halves the layout: 400x40 at (100, 100) becomes 200x20 at (50, 50), and
    // the half fill cuts the width to 100.
    EXPECT_EQ(list.quads[0].rect, (Rect{50, 50, 100, 20}));
    EXPECT_EQ(list.quads[0].color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(list.drawCalls(), 1);
}

TEST_F(UiWidgets, AOneCharacterSpriteDrawsThatGlyphOverTheWholeImage) {
    const FontAtlas& font = FontAtlas::Builtin();
    const Glyph* star = font.Find(U'★');
    ASSERT_NE(star, nullptr) << "the content's stars are baked into the font";
    auto& image = Element("Star", {100, 100, 80, 80}).AddComponent<Image>();
    image.sprite = "★";
    image.imageType = ImageType::Filled;
    image.SetFillAmount(0.5f);
    auto& unknown = Element("Unknown", {300, 100, 80, 80}).AddComponent<Image>();
    unknown.sprite = "no such picture";
    const UiDrawList list = UiDrawList::Build(engine.scene(), {1080, 1920}, font);
    ASSERT_EQ(list.quads.size(), 2u);
    const UiQuad& q = list.quads[0];
    EXPECT_TRUE(q.text) << "drawn as a distance-field glyph";
    // The fill cuts the rectangle and the texture range alike, 80 to 40 wide, so the star is
    // cropped and not squeezed.
    EXPECT_EQ(q.rect, (Rect{100, 100, 40, 80}));
    EXPECT_FLOAT_EQ(q.uvMin.x * static_cast<float>(font.width), static_cast<float>(star->x));
    EXPECT_FLOAT_EQ(q.uvMax.x * static_cast<float>(font.width),
                    static_cast<float>(star->x) + star->width * 0.5f)
        << "half filled: the left half of the glyph";
    EXPECT_FALSE(list.quads[1].text) << "a sprite that is no single character stays a plain rectangle";
}

TEST_F(UiWidgets, TextBecomesOneQuadPerVisibleGlyph) {
    auto& text = Element("Title", {0, 1600, 1080, 200}).AddComponent<Text>();
    text.text = "关卡 12";
    const UiDrawList list = UiDrawList::Build(engine.scene(), {1080, 1920}, FontAtlas::Builtin());
    EXPECT_EQ(list.quads.size(), 4u) << "four glyphs, the space draws nothing";
    for (const UiQuad& q : list.quads) {
        EXPECT_TRUE(q.text);
        // The text box spans y 1600 to 1800; one pixel of slack on each side allows for glyph
        // quads that reach slightly past it.
        EXPECT_GE(q.rect.y, 1600.0f - 1.0f);
        EXPECT_LE(q.rect.y + q.rect.height, 1800.0f + 1.0f);
    }
    EXPECT_EQ(list.drawCalls(), 1);
}

TEST_F(UiWidgets, APressAndReleaseOverAButtonClicksIt) {
    int clicks = 0;
    AddButton("Ok", {100, 100, 200, 100}, clicks);
    Tap({150, 150}, {160, 140});
    EXPECT_EQ(clicks, 1);
    Tap({150, 150}, {900, 900});  // slid off before letting go
    EXPECT_EQ(clicks, 1);
    Tap({900, 900}, {150, 150});  // pressed elsewhere
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiWidgets, TheTopmostInteractableButtonTakesTheTap) {
    int under = 0, over = 0;
    AddButton("Under", {100, 100, 400, 400}, under);
    // Created later under the same canvas, so it lies above Under where the two overlap, and (250,
    // 250) is inside both.
    Button& top = AddButton("Over", {200, 200, 100, 100}, over);
    Tap({250, 250}, {250, 250});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    // A button that is not interactable lets the tap through to the one below.
    top.interactable = false;
    Tap({250, 250}, {250, 250});
    EXPECT_EQ(under, 1);
    top.gameObject().SetActive(false);
    // Switched back on so that only the inactive object can explain why Over gets no click.
    top.interactable = true;
    Tap({250, 250}, {250, 250});
    EXPECT_EQ(under, 2);
    EXPECT_EQ(over, 1);
}

TEST_F(UiWidgets, AFingerTapClicksToo) {
    int clicks = 0;
    AddButton("Ok", {100, 100, 200, 100}, clicks);
    Input& input = Input::Of(engine);
    input.TouchDown(3, {150, 150});
    engine.Frame(0.02f);
    input.TouchUp(3, {150, 150});
    engine.Frame(0.02f);
    EXPECT_EQ(clicks, 1);
    input.TouchDown(4, {150, 150});
    engine.Frame(0.02f);
    // The finger is still over the button here, so the cancel alone has to prevent the click,
    // unlike a slide off it.
    input.TouchCancel(4);
    engine.Frame(0.02f);
    EXPECT_EQ(clicks, 1) << "a cancelled touch clicks nothing";
}

}  // namespace
}  // namespace platform
