#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiImage.h"

namespace engine {
namespace {

using Raycast = test::UiScene;

std::vector<std::string> Names(EventSystem* es, Vector2 at) {
    std::vector<RaycastResult> hits;
    es->RaycastAll(at, hits);
    std::vector<std::string> names;
    for (const auto& h : hits) names.emplace_back(h.name());
    return names;
}

const Vector2 kCentre{960, 540};

TEST_F(Raycast, LaterSiblingsAndChildrenAreOnTop) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* back = MakeWidget<UiImage>(canvas, "Back", {0, 0}, {400, 400})->gameObject();
    MakeWidget<UiImage>(back, "BackChild", {0, 0}, {100, 100});
    MakeWidget<UiImage>(canvas, "Front", {0, 0}, {200, 200});
    EXPECT_EQ(Names(events, kCentre), (std::vector<std::string>{"Front", "BackChild", "Back"}));
    EXPECT_EQ(Names(events, kCentre + Vector2(150, 0)), (std::vector<std::string>{"Back"}));
    EXPECT_TRUE(Names(events, {10, 10}).empty());

    back->transform()->SetAsLastSibling();
    EXPECT_EQ(Names(events, kCentre).front(), "BackChild");
}

TEST_F(Raycast, CanvasSortingOrderDecidesBetweenCanvases) {
    GameObject* high = MakeCanvas("High", 5);
    GameObject* low = MakeCanvas("Low", 0);
    MakeWidget<UiImage>(high, "OnHigh", {0, 0}, {100, 100});
    MakeWidget<UiImage>(low, "OnLow", {0, 0}, {100, 100});
    EXPECT_EQ(Names(events, kCentre), (std::vector<std::string>{"OnHigh", "OnLow"}));

    // A nested canvas with its own sorting order leaves its parent's layer.
    GameObject* popup = MakeRect(low, "Popup", {0, 0}, {100, 100});
    auto* nested = popup->AddComponent<Canvas>();
    nested->overrideSorting = true;
    nested->sortingOrder = 10;
    MakeWidget<UiImage>(popup, "OnPopup", {0, 0}, {50, 50});
    EXPECT_EQ(Names(events, kCentre), (std::vector<std::string>{"OnPopup", "OnHigh", "OnLow"}));
}

TEST_F(Raycast, GraphicsThatAreNotTargetsOrNotLiveAreSkipped) {
    GameObject* canvas = MakeCanvas("Canvas");
    MakeWidget<UiImage>(canvas, "Back", {0, 0}, {400, 400});
    auto* label = MakeWidget<UiImage>(canvas, "Label", {0, 0}, {100, 100});
    label->raycastTarget = false;
    auto* off = MakeWidget<UiImage>(canvas, "Off", {0, 0}, {100, 100});
    off->SetEnabled(false);
    MakeWidget<UiImage>(canvas, "Hidden", {0, 0}, {100, 100})->gameObject()->SetActive(false);
    EXPECT_EQ(Names(events, kCentre), (std::vector<std::string>{"Back"}));
}

TEST_F(Raycast, CanvasGroupWithoutBlockingLetsPointersThrough) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* below = MakeWidget<Button>(canvas, "Below", {0, 0}, {400, 400});
    below->gameObject()->AddComponent<UiImage>();
    GameObject* panel = MakeRect(canvas, "Panel", {0, 0}, {300, 300});
    auto* group = panel->AddComponent<CanvasGroup>();
    MakeWidget<UiImage>(panel, "PanelImage", {0, 0}, {300, 300});

    int clicks = 0;
    below->onClick.AddListener(&clicks, [&] { ++clicks; });
    EXPECT_EQ(Names(events, kCentre).front(), "PanelImage");
    Tap(kCentre);
    EXPECT_EQ(clicks, 0);  // the panel catches it

    group->blocksRaycasts = false;
    EXPECT_EQ(Names(events, kCentre).front(), "Below");
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Raycast, NonInteractableGroupStillBlocksButItsButtonsDoNotRespond) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeRect(canvas, "Panel", {0, 0}, {300, 300});
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* button = MakeWidget<Button>(panel, "Ok", {0, 0}, {100, 50});
    button->gameObject()->AddComponent<UiImage>();
    int clicks = 0;
    button->onClick.AddListener(&clicks, [&] { ++clicks; });
    group->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    Tap(kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Names(events, kCentre).front(), "Ok");
    group->interactable = true;
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Raycast, MaskClipsHitsOfItsChildren) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* viewport = MakeRect(canvas, "Viewport", {0, 0}, {200, 200});
    viewport->AddComponent<RectMask2D>();
    MakeWidget<UiImage>(viewport, "Wide", {0, 0}, {1000, 100});
    EXPECT_EQ(Names(events, kCentre), (std::vector<std::string>{"Wide"}));
    EXPECT_TRUE(Names(events, kCentre + Vector2(300, 0)).empty());
}

TEST_F(Raycast, RotatedAndScaledRectanglesHitExactly) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* img = MakeWidget<UiImage>(canvas, "Bar", {0, 0}, {200, 20});
    img->transform()->SetLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(Names(events, kCentre + Vector2(0, 90)).size(), 1u);
    EXPECT_TRUE(Names(events, kCentre + Vector2(90, 0)).empty());
    img->transform()->SetLocalScale({0, 0, 1});  // a panel shrunk to nothing catches nothing
    EXPECT_TRUE(Names(events, kCentre).empty());
}

}  // namespace
}  // namespace engine
