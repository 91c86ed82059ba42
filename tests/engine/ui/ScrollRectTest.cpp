#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"

namespace engine {
namespace {

// A 400 × 300 vertical scroll view at the screen centre (y 390..690) over 1000 units of content.
class ScrollRectTest : public test::UiScene {
protected:
    GameObject* canvas = MakeCanvas("Canvas");
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;

    ScrollRectTest() {
        auto* view = MakeWidget<UiImage>(canvas, "Viewport", {0, 0}, {400, 300});
        view->gameObject()->AddComponent<RectMask2D>();
        GameObject* c = MakeRect(view->gameObject(), "Content", {0, 0}, {0, 1000});
        content = c->GetComponent<RectTransform>();
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
    }
    float ContentY() const { return content->anchoredPosition().y; }
};

TEST_F(ScrollRectTest, DragMovesTheContentPastTheThreshold) {
    input.InjectTouch(0, TouchPhase::Began, {960, 500});
    Step();
    input.InjectTouch(0, TouchPhase::Moved, {960, 505});
    Step();
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);  // still under the drag threshold
    input.InjectTouch(0, TouchPhase::Moved, {960, 600});
    Step();
    // The drag starts where the threshold was passed (y 600), so the next 50 move the content 50.
    input.InjectTouch(0, TouchPhase::Moved, {960, 650});
    Step();
    EXPECT_NEAR(ContentY(), 50.0f, 1e-3f);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtItsEnds) {
    scroll->movementType = ScrollMovementType::Clamped;
    scroll->inertia = false;
    Drag({960, 400}, {960, 1070}, 4);  // the drag starts at the first move: 502.5 up
    EXPECT_NEAR(ContentY(), 502.5f, 1e-3f);
    Drag({960, 400}, {960, 1070}, 4);
    EXPECT_NEAR(ContentY(), 700.0f, 1e-3f);  // 1000 of content in a 300 view
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    Drag({960, 680}, {960, 10}, 4);
    Drag({960, 680}, {960, 10}, 4);
    EXPECT_NEAR(ContentY(), 0.0f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(ContentY(), 350.0f, 1e-3f);
}

TEST_F(ScrollRectTest, InertiaKeepsItMovingAndSlowsDown) {
    scroll->movementType = ScrollMovementType::Unrestricted;
    Drag({960, 400}, {960, 600}, 4);
    const float released = ContentY();
    const float speed = scroll->velocity().y;
    EXPECT_GT(speed, 0.0f);
    Step(10);
    EXPECT_GT(ContentY(), released);
    EXPECT_LT(scroll->velocity().y, speed);
    Step(600);
    EXPECT_EQ(scroll->velocity().y, 0.0f);
}

TEST_F(ScrollRectTest, ElasticContentSpringsBack) {
    scroll->inertia = false;
    Drag({960, 600}, {960, 400}, 4);  // pulls the top edge down, past its end
    EXPECT_LT(ContentY(), 0.0f);
    Step(120);
    EXPECT_NEAR(ContentY(), 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, ButtonInTheContentStillClicksWhenTapped) {
    auto* button = MakeWidget<Button>(content->gameObject(), "Item", {0, 450}, {200, 80});  // y 600..680
    button->gameObject()->AddComponent<UiImage>();
    int clicks = 0;
    button->onClick.AddListener(&clicks, [&] { ++clicks; });
    Tap({960, 640});
    EXPECT_EQ(clicks, 1);
    Drag({960, 640}, {960, 500}, 4);
    EXPECT_EQ(clicks, 1);  // a scroll is not a click
}

TEST_F(ScrollRectTest, WheelScrolls) {
    scroll->movementType = ScrollMovementType::Clamped;
    input.InjectMouseMove({960, 540});
    input.InjectMouseWheel({0, -2});  // towards the user: further down the list
    Step();
    EXPECT_NEAR(ContentY(), 40.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
