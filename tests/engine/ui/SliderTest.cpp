#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"

namespace engine {
namespace {

// A 400 × 40 slider at the screen centre: its track spans x 760..1160.
class SliderTest : public test::UiScene {
protected:
    GameObject* canvas = MakeCanvas("Canvas");
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> values;

    SliderTest() {
        GameObject* root = MakeRect(canvas, "Slider", {0, 0}, {400, 40});
        root->AddComponent<UiImage>();
        GameObject* fillArea = MakeRect(root, "Fill Area", {0, 0}, {0, 0});
        fillArea->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
        fill = MakeWidget<UiImage>(fillArea, "Fill", {0, 0}, {0, 0})->rectTransform();
        GameObject* handleArea = MakeRect(root, "Handle Area", {0, 0}, {0, 0});
        handleArea->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
        handle = MakeWidget<UiImage>(handleArea, "Handle", {0, 0}, {20, 0})->rectTransform();
        slider = root->AddComponent<Slider>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->onValueChanged.AddListener(
            this, [this](float v) { values.push_back(v); }, slider);
    }
};

TEST_F(SliderTest, PressOnTheTrackJumpsAndDraggingFollows) {
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    input.InjectTouch(0, TouchPhase::Began, {860, 540});  // a quarter along
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    input.InjectTouch(0, TouchPhase::Moved, {862, 540});  // small moves count: no drag threshold
    Step();
    EXPECT_NEAR(slider->value(), 2.55f, 1e-4f);
    input.InjectTouch(0, TouchPhase::Moved, {2000, 540});  // past the end
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    input.InjectTouch(0, TouchPhase::Ended, {2000, 540});
    Step();
    EXPECT_EQ(values.size(), 3u);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);
}

TEST_F(SliderTest, WholeNumbersRoundAndOnlyChangesNotify) {
    slider->SetMaxValue(4);
    slider->SetWholeNumbers(true);
    values.clear();
    slider->SetValue(2.4f);
    slider->SetValue(2.2f);  // still 2
    EXPECT_EQ(values, (std::vector<float>{2.0f}));
    slider->SetValueWithoutNotify(3.0f);
    EXPECT_EQ(values.size(), 1u);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.75f);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.75f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.75f);
}

TEST_F(SliderTest, ValueIsClampedToTheRange) {
    slider->SetValue(-5);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    slider->SetValue(7);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

TEST_F(SliderTest, GrabbingTheHandleKeepsItsOffset) {
    slider->SetValueWithoutNotify(0.5f);  // handle centred at x 960, 20 wide
    Step();
    input.InjectTouch(0, TouchPhase::Began, {965, 540});
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    input.InjectTouch(0, TouchPhase::Moved, {1005, 540});  // 40 further: +0.1
    Step();
    EXPECT_NEAR(slider->value(), 0.6f, 1e-4f);
}

TEST_F(SliderTest, NotInteractableIgnoresDrags) {
    slider->interactable = false;
    Tap({860, 540});
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

}  // namespace
}  // namespace engine
