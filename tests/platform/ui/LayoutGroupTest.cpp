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

}  // namespace
}  // namespace platform
