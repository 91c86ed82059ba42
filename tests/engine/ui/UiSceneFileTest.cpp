#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/assets/SceneFile.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"

namespace engine {
namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [
     {"type": "RectTransform"},
     {"type": "CanvasScaler", "matchWidthOrHeight": 1},
     {"type": "Canvas", "sortingOrder": 2}],
   "children": [
     {"name": "Panel", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40]},
        {"type": "CanvasGroup", "alpha": 0.5, "interactable": false},
        {"type": "Image", "color": "#FF000080", "imageType": "Filled", "fillAmount": 0.5}],
      "children": [
        {"name": "Tabs", "components": [
           {"type": "RectTransform", "sizeDelta": [400, 60]},
           {"type": "ToggleGroup"},
           {"type": "HorizontalLayoutGroup", "spacing": 10, "padding": {"left": 5}, "childAlignment": "MiddleCenter"}],
         "children": [
           {"name": "A", "components": [{"type": "RectTransform"}, {"type": "Image"},
              {"type": "Toggle", "isOn": true, "group": "Canvas/Panel/Tabs", "targetGraphic": "Canvas/Panel/Tabs/A"}]},
           {"name": "B", "components": [{"type": "RectTransform"}, {"type": "Image"},
              {"type": "Toggle", "isOn": true, "group": "Canvas/Panel/Tabs"}]}]},
        {"name": "Label", "components": [{"type": "RectTransform"},
           {"type": "Text", "text": "<color=red>红</color>", "fontSize": 30, "alignment": "MiddleCenter",
            "horizontalOverflow": "Overflow", "raycastTarget": false}]},
        {"name": "Volume", "components": [{"type": "RectTransform"},
           {"type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 3.6, "direction": "BottomToTop"}]},
        {"name": "Count", "components": [{"type": "RectTransform"},
           {"type": "InputField", "contentType": "IntegerNumber", "text": "12"}]}]}]},
  {"name": "SceneEvents", "components": [{"type": "EventSystem", "pixelDragThreshold": 8}]}
]})";

using UiSceneFile = test::UiScene;

TEST_F(UiSceneFile, EveryWidgetReadsItsFields) {
    RegisterUiTypes();
    ScopedLogCapture log;
    ASSERT_TRUE(LoadSceneText(engine.activeScene(), kScene, "ui-test")) << (log.lines.empty() ? "" : log.lines[0].text);

    GameObject* canvas = GameObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetComponent<Canvas>()->sortingOrder, 2);
    EXPECT_EQ(canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight, 1.0f);

    Transform* panel = canvas->transform()->Find("Panel");
    EXPECT_EQ(panel->gameObject()->GetComponent<RectTransform>()->size(), Vector2(1880, 1040));
    EXPECT_EQ(panel->gameObject()->GetComponent<CanvasGroup>()->alpha, 0.5f);
    auto* image = panel->gameObject()->GetComponent<UiImage>();
    EXPECT_EQ(image->type, ImageType::Filled);
    EXPECT_NEAR(image->color.a, 128 / 255.0f, 1e-6f);

    auto* group = panel->Find("Tabs")->gameObject()->GetComponent<ToggleGroup>();
    auto* a = panel->Find("Tabs/A")->gameObject()->GetComponent<Toggle>();
    auto* b = panel->Find("Tabs/B")->gameObject()->GetComponent<Toggle>();
    EXPECT_EQ(a->group(), group);
    EXPECT_EQ(a->targetGraphic.get(), panel->Find("Tabs/A")->gameObject()->GetComponent<UiImage>());
    Step();
    EXPECT_FALSE(a->isOn());  // both were on in the file: the last one to join the group wins
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->IsInteractable());  // the panel's group is not interactable

    auto* layout = panel->Find("Tabs")->gameObject()->GetComponent<HorizontalLayoutGroup>();
    EXPECT_EQ(layout->padding.left, 5);
    EXPECT_EQ(layout->childAlignment, TextAnchor::MiddleCenter);

    auto* text = panel->Find("Label")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(text->text(), "<color=red>红</color>");
    EXPECT_EQ(text->fontSize, 30);
    EXPECT_EQ(text->horizontalOverflow, HorizontalWrapMode::Overflow);
    EXPECT_FALSE(text->raycastTarget);

    auto* slider = panel->Find("Volume")->gameObject()->GetComponent<Slider>();
    EXPECT_EQ(slider->value(), 4.0f);
    EXPECT_EQ(slider->direction, SliderDirection::BottomToTop);
    EXPECT_EQ(panel->Find("Count")->gameObject()->GetComponent<InputField>()->text(), "12");
    EXPECT_EQ(GameObject::Find("SceneEvents")->GetComponent<EventSystem>()->pixelDragThreshold, 8);
}

TEST_F(UiSceneFile, UnknownFieldIsAnError) {
    RegisterUiTypes();
    ScopedLogCapture log;
    EXPECT_FALSE(LoadSceneText(engine.activeScene(),
                               R"({"objects": [{"name": "X", "components": [{"type": "Button", "clickable": true}]}]})",
                               "bad"));
}

}  // namespace
}  // namespace engine
