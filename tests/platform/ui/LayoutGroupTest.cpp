#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

TEST(LayoutGroup, CentresTheActiveChildrenInARowOrAColumnKeepingTheirSizes) {
    Engine engine;
    GameObject& parent = engine.scene().CreateObject("Row");
    auto& group = parent.AddComponent<LayoutGroup>();
    group.spacing = 10.0f;
    std::vector<RectTransform*> rects;
    for (float width : {100.0f, 50.0f, 30.0f}) {
        auto& rect = engine.scene().CreateObject("Child", &parent.transform()).AddComponent<RectTransform>();
        rect.sizeDelta = {width, 20.0f};
        rects.push_back(&rect);
    }
    rects[2]->gameObject().SetActive(false);
    engine.Frame(0.02f);
    EXPECT_EQ(rects[0]->anchoredPosition, (Vector2{-30.0f, 0.0f}));  // the row is 160 wide
    EXPECT_EQ(rects[1]->anchoredPosition, (Vector2{55.0f, 0.0f}));
    EXPECT_EQ(rects[0]->anchorMin, (Vector2{0.5f, 0.5f}));

    group.axis = LayoutAxis::Vertical;
    engine.Frame(0.02f);
    EXPECT_EQ(rects[0]->anchoredPosition, (Vector2{0.0f, 15.0f}));  // top to bottom: 50 tall
    EXPECT_EQ(rects[1]->anchoredPosition, (Vector2{0.0f, -15.0f}));
}

// A row 100 long at most: 40 40 | 40 | 60 20 | 120 (alone, though longer than a line), each line centred
// and the lines, 5 apart, centred top to bottom; a column wraps the same way into columns left to right.
TEST(LayoutGroup, ALineLengthWrapsTheChildrenIntoCentredLinesAndAChildLongerThanALineHasOneOfItsOwn) {
    Engine engine;
    GameObject& parent = engine.scene().CreateObject("Grid");
    auto& group = parent.AddComponent<LayoutGroup>();
    group.spacing = 10.0f;
    group.lineSpacing = 5.0f;
    group.lineLength = 100.0f;
    std::vector<RectTransform*> rects;
    for (Vector2 size : {Vector2{40, 20}, Vector2{40, 30}, Vector2{40, 20}, Vector2{60, 10}, Vector2{20, 10},
                         Vector2{120, 10}}) {
        auto& rect = engine.scene().CreateObject("Child", &parent.transform()).AddComponent<RectTransform>();
        rect.sizeDelta = size;
        rects.push_back(&rect);
    }
    engine.Frame(0.02f);
    // Lines 30, 20, 10 and 10 deep: 85 in all with the spacing.
    const Vector2 row[] = {{-25, 27.5f}, {25, 27.5f}, {0, -2.5f}, {-15, -22.5f}, {35, -22.5f}, {0, -37.5f}};
    for (std::size_t i = 0; i < rects.size(); ++i)
        EXPECT_EQ(rects[i]->anchoredPosition, row[i]) << "child " << i;

    group.axis = LayoutAxis::Vertical;
    group.lineLength = 60.0f;  // 20 30 | 20 10 10 | 10, in columns 40, 60 and 120 wide
    engine.Frame(0.02f);
    EXPECT_EQ(rects[0]->anchoredPosition, (Vector2{-95, 20}));
    EXPECT_EQ(rects[1]->anchoredPosition, (Vector2{-95, -15}));
    EXPECT_EQ(rects[2]->anchoredPosition, (Vector2{-40, 20}));
    EXPECT_EQ(rects[5]->anchoredPosition, (Vector2{55, 0}));

    group.axis = LayoutAxis::Horizontal;
    group.lineLength = 30.0f;  // shorter than every child, the first too: six lines, 125 deep in all
    engine.Frame(0.02f);
    EXPECT_EQ(rects[0]->anchoredPosition, (Vector2{0, 52.5f}));
    EXPECT_EQ(rects[5]->anchoredPosition, (Vector2{0, -57.5f}));
}

}  // namespace
}  // namespace platform
