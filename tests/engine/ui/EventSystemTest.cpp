#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiImage.h"

namespace engine {
namespace {

/// Records the pointer callbacks it receives, in order.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    std::vector<std::string> calls;
    void OnPointerDown(PointerEventData&) override { calls.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { calls.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { calls.push_back("click"); }
    void OnPointerEnter(PointerEventData&) override { calls.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { calls.push_back("exit"); }
    void OnBeginDrag(PointerEventData&) override { calls.push_back("begin"); }
    void OnDrag(PointerEventData&) override { calls.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { calls.push_back("end"); }
};

/// Takes presses and clicks only (an item of a list).
class ClickRecorder : public Behaviour,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IPointerEnterHandler,
                      public IPointerExitHandler {
public:
    std::vector<std::string> calls;
    void OnPointerDown(PointerEventData&) override { calls.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { calls.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { calls.push_back("click"); }
    void OnPointerEnter(PointerEventData&) override { calls.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { calls.push_back("exit"); }
};

/// Takes drags only (a list that scrolls under its items).
class DragRecorder : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    std::vector<std::string> calls;
    void OnBeginDrag(PointerEventData&) override { calls.push_back("begin"); }
    void OnDrag(PointerEventData&) override { calls.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { calls.push_back("end"); }
};

class EventSystemTest : public test::UiScene {
protected:
    GameObject* canvas = MakeCanvas("Canvas");
    Recorder* MakeTarget(const std::string& name, Vector2 centre, Vector2 size) {
        auto* img = MakeWidget<UiImage>(canvas, name, centre, size);
        return img->gameObject()->AddComponent<Recorder>();
    }
};

const Vector2 kCentre{960, 540};
using Calls = std::vector<std::string>;

TEST_F(EventSystemTest, PressAndReleaseOnTheSameObjectIsAClick) {
    Recorder* r = MakeTarget("Target", {0, 0}, {100, 100});
    Tap(kCentre);
    EXPECT_EQ(r->calls, (Calls{"enter", "down", "up", "click", "exit"}));
}

TEST_F(EventSystemTest, ReleasingElsewhereIsNoClick) {
    Recorder* a = MakeTarget("A", {-200, 0}, {100, 100});
    Recorder* b = MakeTarget("B", {200, 0}, {100, 100});
    input.InjectTouch(0, TouchPhase::Began, kCentre + Vector2(-200, 0));
    Step();
    input.InjectTouch(0, TouchPhase::Ended, kCentre + Vector2(200, 0));
    Step();
    EXPECT_EQ(a->calls, (Calls{"enter", "down", "up", "exit"}));
    EXPECT_TRUE(b->calls.empty());
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndCancelsTheClickOfAnotherObject) {
    GameObject* listObject = MakeRect(canvas, "List", {0, 0}, {400, 400});
    auto* list = listObject->AddComponent<DragRecorder>();
    auto* item =
        MakeWidget<UiImage>(listObject, "Item", {0, 0}, {200, 200})->gameObject()->AddComponent<ClickRecorder>();
    input.InjectTouch(0, TouchPhase::Began, kCentre);
    Step();
    input.InjectTouch(0, TouchPhase::Moved, kCentre + Vector2(6, 0));  // under the 10-pixel threshold
    Step();
    EXPECT_TRUE(list->calls.empty());
    input.InjectTouch(0, TouchPhase::Moved, kCentre + Vector2(12, 0));
    Step();
    input.InjectTouch(0, TouchPhase::Moved, kCentre + Vector2(30, 0));
    Step();
    input.InjectTouch(0, TouchPhase::Ended, kCentre + Vector2(30, 0));
    Step();
    EXPECT_EQ(list->calls, (Calls{"begin", "drag", "drag", "end"}));
    EXPECT_EQ(item->calls, (Calls{"enter", "down", "up", "exit"}));  // released by the drag, no click
}

TEST_F(EventSystemTest, ObjectThatTakesBothKeepsItsClickAfterADrag) {
    Recorder* r = MakeTarget("Target", {0, 0}, {400, 400});
    Drag(kCentre, kCentre + Vector2(40, 0), 2);
    EXPECT_EQ(r->calls, (Calls{"enter", "down", "begin", "drag", "drag", "up", "click", "end", "exit"}));
}

TEST_F(EventSystemTest, ClickAndDragBubbleToTheNearestHandler) {
    GameObject* rowObject = MakeRect(canvas, "Row", {0, 0}, {400, 400});
    auto* row = rowObject->AddComponent<Recorder>();
    MakeWidget<UiImage>(rowObject, "Icon", {0, 0}, {50, 50});  // hit, but no handlers of its own
    Tap(kCentre);
    EXPECT_EQ(row->calls, (Calls{"enter", "down", "up", "click", "exit"}));
}

TEST_F(EventSystemTest, PointerOverUiIsKnownPerPointer) {
    MakeTarget("Target", {0, 0}, {100, 100});
    input.InjectTouch(0, TouchPhase::Began, kCentre);
    input.InjectTouch(1, TouchPhase::Began, {10, 10});
    Step();
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    EXPECT_FALSE(events->IsPointerOverGameObject(1));
    EXPECT_EQ(events->GetPointerData(0)->pointerCurrentRaycast.name(), "Target");
}

TEST_F(EventSystemTest, MouseHoversAndClicksAsPointerMinusOne) {
    Recorder* r = MakeTarget("Target", {0, 0}, {100, 100});
    input.InjectMouseMove(kCentre);
    Step();
    EXPECT_EQ(r->calls, (Calls{"enter"}));
    EXPECT_TRUE(events->IsPointerOverGameObject(-1));
    input.InjectMouseButton(0, true);
    Step();
    input.InjectMouseButton(0, false);
    Step();
    EXPECT_EQ(r->calls, (Calls{"enter", "down", "up", "click"}));  // still hovering: no exit
    input.InjectMouseMove({5, 5});
    Step();
    EXPECT_EQ(r->calls.back(), "exit");
    EXPECT_FALSE(events->IsPointerOverGameObject(-1));
}

TEST_F(EventSystemTest, DisabledButtonGetsNoClickAndInteractableSwitchWorks) {
    auto* button = MakeWidget<Button>(canvas, "Button", {0, 0}, {100, 100});
    button->gameObject()->AddComponent<UiImage>();
    int clicks = 0;
    button->onClick.AddListener(&clicks, [&] { ++clicks; });
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    button->interactable = true;
    button->SetEnabled(false);
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ButtonTintFollowsItsState) {
    auto* image = MakeWidget<UiImage>(canvas, "Button", {0, 0}, {100, 100});
    auto* button = image->gameObject()->AddComponent<Button>();
    button->colors.fadeDuration = 0;
    input.InjectTouch(0, TouchPhase::Began, kCentre);
    Step();
    EXPECT_EQ(image->tint(), button->colors.pressedColor);
    button->interactable = false;
    Step();
    EXPECT_EQ(image->tint(), button->colors.disabledColor);
}

}  // namespace
}  // namespace engine
