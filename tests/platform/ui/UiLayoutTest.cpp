/*
 * Pins down the UI layout arithmetic with hand-computed rectangles, in coordinates whose y grows
 * upward from the bottom-left corner. The first tests take the steps separately: a RectTransform
 * places itself in a parent rectangle, and a Canvas turns a screen size into a scale factor and a
 * layout rectangle in reference units. The UiTree tests then build small scenes and check both
 * steps together, from the canvas down through nested parents to screen pixels. The last test
 * covers cutting a rectangle by a fill amount, which needs no scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiTree.h"

namespace platform {
namespace {

TEST(RectTransform, PlacesItselfByAnchorsPivotOffsetAndSize) {
    const Rect parent{0, 0, 1080, 1920};
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;
    };
    // The size is the anchor box plus sizeDelta, and the pivot point of that size lands on the
    // anchor point plus the position. For the top band the box is 1080 wide and 0 high, so the
    // size is 1080x200; its top edge sits at 1920 - 140 = 1780, which gives y = 1580. For the
    // stretched case, 1080 - 40 = 1040 leaves 20 on each side.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935, 100, 50}},
        {"moved from the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, -20},
         {100, 50},
         {500, 915, 100, 50}},
        {"top band, pivot at its top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -140}, {0, 200}, {0, 1580, 1080, 200}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1040, 1880}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {200, 100}, {30, 40, 200, 100}},
        {"right edge, pivot right",
         {1, 0.5f},
         {1, 0.5f},
         {1, 0.5f},
         {-10, 0},
         {300, 80},
         {770, 920, 300, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform rt;
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.position;
        rt.sizeDelta = c.size;
        EXPECT_EQ(rt.RectIn(parent), c.expected);
    }
}

TEST(Canvas, ScalesThePortraitReferenceLayoutToTheScreen) {
    Canvas canvas;
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    };
    // The two candidate ratios are width / 1080 and height / 1920. At 1080x2400 they are 1 and
    // 1.25; match 0 takes the first, match 1 the second, and 0.5 gives their geometric mean,
    // sqrt(1 * 1.25), not the average 1.125.
    const Case cases[] = {
        {{1080, 1920}, 0.5f, 1.0f},
        {{540, 960}, 0.5f, 0.5f},
        {{2160, 3840}, 0.0f, 2.0f},
        {{1080, 2400}, 0.0f, 1.0f},              // a taller phone, matching width
        {{1080, 2400}, 1.0f, 1.25f},             // ... matching height
        {{1080, 2400}, 0.5f, std::sqrt(1.25f)},  // ... halfway, geometrically
    };
    for (const Case& c : cases) {
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.ScaleFactor(c.screen), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
    }
    canvas.matchWidthOrHeight = 0.5f;
    // The layout rectangle is the screen divided by the scale: 540 / 0.5 = 1080 and 960 / 0.5 =
    // 1920.
    const Rect layout = canvas.LayoutRect({540, 960});
    EXPECT_EQ(layout, (Rect{0, 0, 1080, 1920}));
}

TEST(Canvas, KeepsThePortraitViewOnALandscapeScreenByMatchingItsHeight) {
    Canvas canvas;
    // Once the screen is wider than 9:16, the match value must have no effect, so the same numbers
    // are expected for both ends and the middle.
    for (const float match : {0.0f, 0.5f, 1.0f}) {
        canvas.matchWidthOrHeight = match;
        // 1080 / 1920 = 0.5625. Matching the width instead would give 1920 / 1080 = 1.78 and leave
        // a layout only about 607 units tall.
        EXPECT_NEAR(canvas.ScaleFactor({1920, 1080}), 0.5625f, 1e-6f) << match;
        EXPECT_NEAR(canvas.ScaleFactor({1536, 2048}), 2048.0f / 1920.0f, 1e-6f) << "wider than 9:16";
        const Rect layout = canvas.LayoutRect({1920, 1080});
        EXPECT_NEAR(layout.height, 1920.0f, 1e-3f);
        EXPECT_NEAR(layout.width, 1920.0f * 1920.0f / 1080.0f, 1e-2f);
    }
    // Just wider than the reference meets just taller: no jump in size when a window is resized.
    canvas.matchWidthOrHeight = 0.5f;
    // The left side takes the height rule and gives 1; the right side takes the match rule and
    // gives sqrt(1921 / 1920), about 1.0003.
    EXPECT_NEAR(canvas.ScaleFactor({1081, 1920}), canvas.ScaleFactor({1080, 1921}), 1e-3f);

    // An element of the portrait layout is drawn at the size and height it has on a portrait screen of
    // the same height, centred in the landscape screen.
    Engine engine;
    GameObject& root = engine.scene().CreateObject("UI");
    root.AddComponent<Canvas>();
    GameObject& bar = engine.scene().CreateObject("Bar", &root.transform());
    auto& rect = bar.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.anchoredPosition = {0, -360};
    rect.sizeDelta = {700, 36};
    // Both screens are 960 high, so both scale by 0.5: the bar is 350x18 pixels with its bottom at
    // (1920 - 360 - 36) * 0.5 = 762. Only x may differ between the two.
    const Rect portrait = UiTree::ScreenRect(bar, {540, 960});
    const Rect landscape = UiTree::ScreenRect(bar, {1706, 960});
    EXPECT_NEAR(landscape.width, portrait.width, 1e-3f);
    EXPECT_NEAR(landscape.height, portrait.height, 1e-3f);
    EXPECT_NEAR(landscape.y, portrait.y, 1e-3f);
    EXPECT_NEAR(landscape.x + landscape.width / 2, 1706.0f / 2, 1e-3f);
}

TEST(Canvas, ALandscapeHeightDrawsAShortLayoutBiggerWithoutAJumpAtThePortraitShape) {
    Canvas canvas;
    canvas.landscapeHeight = 1400.0f;
    struct Case {
        Vector2 screen;
        float scale;
    };
    // On these wider screens the smaller of width / 1080 and height / landscapeHeight wins. At
    // 1920x1080 that is 0.77 against 1.78, so the height decides; at 1200x1920 it is 1.11 against
    // 1.37, so the width does.
    const Case cases[] = {
        {{1920, 1080}, 1080.0f / 1400.0f},  // the height decides: a 1400-unit-tall layout
        {{800, 450}, 450.0f / 1400.0f},
        {{1200, 1920}, 1200.0f / 1080.0f},  // nearly square: the reference width still fits
        {{1081, 1920}, 1081.0f / 1080.0f},  // just wider than 9:16: as a portrait screen
    };
    for (const Case& c : cases)
        EXPECT_NEAR(canvas.ScaleFactor(c.screen), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
    // Here the width rule gives 1081 / 1080, about 1.0009, against 1.0003 on the portrait side, so
    // the step stays within the tolerance.
    EXPECT_NEAR(canvas.ScaleFactor({1081, 1920}), canvas.ScaleFactor({1080, 1921}), 1e-3f);
    const Rect layout = canvas.LayoutRect({1920, 1080});
    EXPECT_NEAR(layout.height, 1400.0f, 1e-2f);
}

TEST(RectTransform, AnAnchorColumnKeepsACornerElementBesideTheMiddleView) {
    RectTransform corner;
    corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};
    corner.anchoredPosition = {-36, -36};
    corner.sizeDelta = {380, 90};
    // The column is in the parent's units and centred: in a 3000-wide parent it spans 960 to 2040,
    // so the corner element ends at 2040 - 36 = 2004. Vertical placement still uses the parent's
    // own height.
    corner.anchorColumn = 1080;
    // A wide parent: the anchors are the right edge of a 1080-unit column in its middle.
    EXPECT_EQ(corner.RectIn({0, 0, 3000, 1400}), (Rect{960 + 1080 - 36 - 380, 1400 - 36 - 90, 380, 90}));
    // A parent narrower than the column: its own edges.
    EXPECT_EQ(corner.RectIn({0, 0, 943, 2200}), (Rect{943 - 36 - 380, 2200 - 36 - 90, 380, 90}));
}

TEST(UiTree, NestedElementsLandInScreenPixels) {
    Engine engine;
    GameObject& root = engine.scene().CreateObject("UI");
    root.AddComponent<Canvas>();
    GameObject& panel = engine.scene().CreateObject("Panel", &root.transform());
    auto& panelRect = panel.AddComponent<RectTransform>();
    panelRect.anchorMin = {0, 0};
    panelRect.anchorMax = {1, 0.5f};
    panelRect.sizeDelta = {0, 0};
    // An object without a RectTransform passes its parent's rectangle on unchanged, so the button
    // below is laid out as if it sat directly in the panel.
    GameObject& plain = engine.scene().CreateObject("Plain", &panel.transform());  // no RectTransform
    GameObject& button = engine.scene().CreateObject("Button", &plain.transform());
    auto& buttonRect = button.AddComponent<RectTransform>();
    // Anchors and pivot are left at their defaults, which centre the element. In the 1080x960
    // panel the button starts at (440, 430), and the 0.5 scale makes that (220, 215).
    buttonRect.sizeDelta = {200, 100};

    const Vector2 screen{540, 960};  // half the reference size
    EXPECT_EQ(UiTree::ScreenRect(panel, screen), (Rect{0, 0, 540, 480}));
    EXPECT_EQ(UiTree::ScreenRect(plain, screen), (Rect{0, 0, 540, 480}));
    EXPECT_EQ(UiTree::ScreenRect(button, screen), (Rect{220, 215, 100, 50}));

    std::vector<std::string> order;
    // A parent is visited before its children, and objects without a RectTransform are visited
    // too.
    UiTree::Walk(engine.scene(), screen, [&](GameObject& o, const Rect&) { order.push_back(o.name()); });
    EXPECT_EQ(order, (std::vector<std::string>{"UI", "Panel", "Plain", "Button"}));

    // Deactivating the panel drops its whole subtree from the walk, though Plain and Button were
    // not switched off themselves.
    panel.SetActive(false);
    order.clear();
    UiTree::Walk(engine.scene(), screen, [&](GameObject& o, const Rect&) { order.push_back(o.name()); });
    EXPECT_EQ(order, (std::vector<std::string>{"UI"}));
}

TEST(UiTree, CanvasesDrawInSortingOrder) {
    Engine engine;
    // Created in neither ascending nor descending order, so creation order alone cannot pass.
    // Middle keeps the default sortingOrder, which has to fall between -1 and 5.
    engine.scene().CreateObject("Front").AddComponent<Canvas>().sortingOrder = 5;
    engine.scene().CreateObject("Back").AddComponent<Canvas>().sortingOrder = -1;
    engine.scene().CreateObject("Middle").AddComponent<Canvas>();
    std::vector<std::string> order;
    for (Canvas* c : UiTree::RootCanvases(engine.scene()))
        order.push_back(c->gameObject().name());
    EXPECT_EQ(order, (std::vector<std::string>{"Back", "Middle", "Front"}));
}

TEST(UiDrawList, FillAmountCutsTheImageFromItsOrigin) {
    const Rect r{100, 200, 400, 50};
    struct Case {
        bool filled, vertical;
        int origin;
        float amount;
        Rect expected;
    };
    // Origin 0 keeps the left or bottom edge fixed, origin 1 the right or top. A quarter of 400 is
    // 100, so from the right the cut starts at 100 + 400 - 100 = 400. When filled is false, the
    // amount is ignored.
    const Case cases[] = {
        {false, false, 0, 0.25f, r},
        {true, false, 0, 0.25f, {100, 200, 100, 50}},
        {true, false, 1, 0.25f, {400, 200, 100, 50}},
        {true, true, 0, 0.5f, {100, 200, 400, 25}},
        {true, true, 1, 0.5f, {100, 225, 400, 25}},
        {true, false, 0, 1.7f, r},                   // clamped to full
        {true, false, 0, -1.0f, {100, 200, 0, 50}},  // clamped to empty
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UiDrawList::FilledRect(r, c.filled, c.vertical, c.origin, c.amount), c.expected)
            << c.filled << c.vertical << c.origin << " " << c.amount;
    }
}

}  // namespace
}  // namespace platform
