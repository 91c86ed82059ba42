#include <gtest/gtest.h>

#include "../ui/UiTestScene.h"
#include "engine/assets/SceneFile.h"
#include "engine/controls/RegisterControlsTypes.h"
#include "engine/controls/TouchButton.h"
#include "engine/controls/TouchPad.h"
#include "engine/controls/VirtualControls.h"
#include "engine/controls/VirtualControlsSystem.h"
#include "engine/controls/VirtualJoystick.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/UiImage.h"

namespace engine {
namespace {

// A 1920 × 1080 screen: the joystick area is the left half, its 200-unit ring rests at (300, 300);
// the touch pad covers the right half; the jump button sits at (1700, 200).
class ControlsTest : public test::UiScene {
protected:
    VirtualControlsSystem& controls = engine.Add<VirtualControlsSystem>();
    GameObject* canvas = MakeCanvas("Canvas");
    VirtualJoystick* joystick = nullptr;
    RectTransform* ring = nullptr;
    RectTransform* knob = nullptr;
    TouchPad* pad = nullptr;
    TouchButton* jump = nullptr;

    ControlsTest() {
        GameObject* area = MakeRect(canvas, "Joystick", {-480, 0}, {960, 1080});
        ring = MakeWidget<UiImage>(area, "Background", {-180, -240}, {200, 200})->rectTransform();
        knob = MakeWidget<UiImage>(ring->gameObject(), "Handle", {0, 0}, {80, 80})->rectTransform();
        joystick = area->AddComponent<VirtualJoystick>();
        joystick->background = ring;
        joystick->handle = knob;
        pad = MakeWidget<TouchPad>(canvas, "TouchPad", {480, 0}, {960, 1080});
        jump = MakeWidget<TouchButton>(canvas, "JumpBtn", {740, -340}, {160, 160});
        Step();
    }
    Vector2 Move() const { return {VirtualControls::GetAxis("Horizontal"), VirtualControls::GetAxis("Vertical")}; }
    Vector2 Look() const { return {VirtualControls::GetAxis("Mouse X"), VirtualControls::GetAxis("Mouse Y")}; }
    Vector2 RingCentre() const { return Vector2(ring->transform()->position()); }
};

const Vector2 kRest{300, 300};

void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

TEST_F(ControlsTest, TouchOnTheStickHitsTheObjectNamedJoystick) {
    std::vector<RaycastResult> hits;
    events->RaycastAll(kRest, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().name(), "Joystick");
    events->RaycastAll({1500, 800}, hits);
    EXPECT_EQ(hits.front().name(), "TouchPad");
}

TEST_F(ControlsTest, FixedStickDeflectsWithinTheUnitCircleAndHonoursTheDeadZone) {
    joystick->deadZone = 0.2f;
    input.InjectTouch(0, TouchPhase::Began, kRest + Vector2(10, 0));  // 0.1 of the radius
    Step();
    ExpectNear(Move(), {0, 0});
    input.InjectTouch(0, TouchPhase::Moved, kRest + Vector2(0, 60));
    Step();
    ExpectNear(Move(), {0, 0.6f});
    ExpectNear(Vector2(knob->anchoredPosition()), {0, 60});
    input.InjectTouch(0, TouchPhase::Moved, kRest + Vector2(300, 300));  // far outside: full, diagonal
    Step();
    ExpectNear(Move(), {std::sqrt(0.5f), std::sqrt(0.5f)});
    input.InjectTouch(0, TouchPhase::Ended, kRest);
    Step();
    ExpectNear(Move(), {0, 0});
    ExpectNear(RingCentre(), kRest);  // a fixed stick does not move
}

TEST_F(ControlsTest, FixedStickIgnoresTouchesOffItsRing) {
    input.InjectTouch(0, TouchPhase::Began, {700, 700});
    Step();
    input.InjectTouch(0, TouchPhase::Moved, {720, 700});
    Step();
    ExpectNear(Move(), {0, 0});
    EXPECT_FALSE(joystick->isDragging());
}

TEST_F(ControlsTest, SwitchingActivationOffEndsTheDragUntilTouchedAgain) {
    input.InjectTouch(0, TouchPhase::Began, kRest + Vector2(100, 0));
    Step();
    ExpectNear(Move(), {1, 0});
    joystick->SetActivation(false);
    Step();
    ExpectNear(Move(), {0, 0});
    joystick->SetActivation(true);
    input.InjectTouch(0, TouchPhase::Moved, kRest + Vector2(0, 100));  // the same finger still down
    Step();
    ExpectNear(Move(), {0, 0});
    EXPECT_FALSE(joystick->isDragging());
    input.InjectTouch(0, TouchPhase::Ended, kRest);
    Step();
    input.InjectTouch(0, TouchPhase::Began, kRest + Vector2(0, -100));  // touched again
    Step();
    ExpectNear(Move(), {0, -1});
}

TEST_F(ControlsTest, FloatingStickAppearsWhereTheFingerLandsAndReturns) {
    joystick->SetJoystickType(JoystickType::Floating);
    joystick->SetVisibleWhenIdle(false);
    EXPECT_FALSE(ring->gameObject()->activeSelf());
    input.InjectTouch(0, TouchPhase::Began, {600, 500});
    Step();
    EXPECT_TRUE(ring->gameObject()->activeSelf());
    ExpectNear(RingCentre(), {600, 500});
    ExpectNear(Move(), {0, 0});
    input.InjectTouch(0, TouchPhase::Moved, {650, 500});
    Step();
    ExpectNear(Move(), {0.5f, 0});
    input.InjectTouch(0, TouchPhase::Moved, {900, 500});  // Floating: the ring stays put
    Step();
    ExpectNear(RingCentre(), {600, 500});
    input.InjectTouch(0, TouchPhase::Ended, {900, 500});
    Step();
    ExpectNear(RingCentre(), kRest);
    EXPECT_FALSE(ring->gameObject()->activeSelf());
}

TEST_F(ControlsTest, AFloatingStickHiddenBeforeItWasEverLaidOutStillAppearsUnderTheFinger) {
    joystick->gameObject()->SetActive(false);
    GameObject* holder = MakeRect(canvas, "Holder", {0, 0}, {1920, 1080});
    holder->SetActive(false);
    GameObject* area = MakeRect(holder, "Joystick", {-480, 0}, {960, 1080});
    RectTransform* late = MakeWidget<UiImage>(area, "Background", {-180, -240}, {200, 200})->rectTransform();
    auto* stick = area->AddComponent<VirtualJoystick>();
    stick->background = late;
    stick->SetJoystickType(JoystickType::Floating);
    stick->SetVisibleWhenIdle(false);
    holder->SetActive(true);
    Step();
    input.InjectTouch(0, TouchPhase::Began, {700, 600});
    Step();
    ExpectNear(Vector2(late->transform()->position()), {700, 600});
    input.InjectTouch(0, TouchPhase::Moved, {800, 600});
    Step();
    ExpectNear(Move(), {1, 0});
}

TEST_F(ControlsTest, DynamicStickFollowsAFingerPullingPastItsEdge) {
    joystick->SetJoystickType(JoystickType::Dynamic);
    input.InjectTouch(0, TouchPhase::Began, {600, 500});
    Step();
    input.InjectTouch(0, TouchPhase::Moved, {850, 500});
    Step();
    ExpectNear(Move(), {1, 0});
    ExpectNear(RingCentre(), {750, 500}, 1e-3f);  // the finger stays on the ring's edge
}

TEST_F(ControlsTest, UserAreaLimitsWhereAFloatingStickStarts) {
    joystick->SetJoystickType(JoystickType::Floating);
    joystick->SetUserArea({0, 0, 400, 400});
    std::vector<RaycastResult> hits;
    events->RaycastAll({600, 500}, hits);
    EXPECT_TRUE(hits.empty() || hits.front().name() != "Joystick");
    events->RaycastAll({200, 200}, hits);
    EXPECT_EQ(hits.front().name(), "Joystick");
}

TEST_F(ControlsTest, TouchPadGivesDragSpeedAndZeroWhenStill) {
    input.InjectTouch(1, TouchPhase::Began, {1400, 500});
    Step();
    input.InjectTouch(1, TouchPhase::Moved, {1410, 495});
    Step();
    // 10 pixels in 1/60 s = 600 px/s, × 0.05.
    ExpectNear(Look(), {30, -15}, 1e-2f);
    Step();
    ExpectNear(Look(), {0, 0});
}

TEST_F(ControlsTest, StickAndPadWorkTogetherWithTwoFingers) {
    input.InjectTouch(0, TouchPhase::Began, kRest + Vector2(0, 100));
    input.InjectTouch(1, TouchPhase::Began, {1400, 500});
    Step();
    input.InjectTouch(1, TouchPhase::Moved, {1420, 500});
    Step();
    ExpectNear(Move(), {0, 1});
    EXPECT_GT(Look().x, 0.0f);
}

TEST_F(ControlsTest, JumpButtonGoesDownInOneFrameAndIsHeldUntilReleased) {
    input.InjectTouch(2, TouchPhase::Began, {1700, 200});
    Step();
    EXPECT_TRUE(VirtualControls::GetButtonDown("JumpBtn"));
    EXPECT_TRUE(VirtualControls::GetButton("JumpBtn"));
    Step();
    EXPECT_FALSE(VirtualControls::GetButtonDown("JumpBtn"));
    EXPECT_TRUE(VirtualControls::GetButton("JumpBtn"));
    input.InjectTouch(2, TouchPhase::Ended, {1700, 200});
    Step();
    EXPECT_TRUE(VirtualControls::GetButtonUp("JumpBtn"));
    EXPECT_FALSE(VirtualControls::GetButton("JumpBtn"));
}

TEST_F(ControlsTest, KeysDriveTheMoveAxesInsideTheUnitCircle) {
    input.InjectKey(SDL_SCANCODE_W, true);
    Step();
    ExpectNear(Move(), {0, 1});
    input.InjectKey(SDL_SCANCODE_RIGHT, true);
    Step();
    ExpectNear(Move(), {std::sqrt(0.5f), std::sqrt(0.5f)});
    input.InjectKey(SDL_SCANCODE_W, false);
    input.InjectKey(SDL_SCANCODE_RIGHT, false);
    input.InjectKey(SDL_SCANCODE_S, true);
    input.InjectKey(SDL_SCANCODE_A, true);
    Step();
    ExpectNear(Move(), {-std::sqrt(0.5f), -std::sqrt(0.5f)});
}

TEST_F(ControlsTest, KeysAddToTheStickAndStopWhileItIsSwitchedOff) {
    input.InjectTouch(0, TouchPhase::Began, kRest + Vector2(0, 50));
    input.InjectKey(SDL_SCANCODE_D, true);
    Step();
    const Vector2 sum(1.0f, 0.5f);
    ExpectNear(Move(), sum / glm::length(sum));
    joystick->SetActivation(false);
    Step();
    ExpectNear(Move(), {0, 0});
    // Switched on again, a key still held from before stays ignored until it is let go.
    input.InjectTouch(0, TouchPhase::Ended, kRest + Vector2(0, 50));
    joystick->SetActivation(true);
    Step(3);
    ExpectNear(Move(), {0, 0});
    input.InjectKey(SDL_SCANCODE_D, false);
    Step();
    input.InjectKey(SDL_SCANCODE_D, true);
    Step();
    ExpectNear(Move(), {1, 0});
}

TEST_F(ControlsTest, GamepadSticksAndSouthButton) {
    input.InjectGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.1f);  // inside the stick's dead zone
    Step();
    ExpectNear(Move(), {0, 0});
    input.InjectGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, -0.8f);
    input.InjectGamepadAxis(SDL_CONTROLLER_AXIS_RIGHTY, 0.5f);
    input.InjectGamepadButton(SDL_CONTROLLER_BUTTON_A, true);
    Step();
    ExpectNear(Move(), {-0.8f, 0});
    ExpectNear(Look(), {0, 20});
    EXPECT_TRUE(VirtualControls::GetButtonDown("JumpBtn"));
}

TEST_F(ControlsTest, SpaceIsTheJumpButton) {
    input.InjectKey(SDL_SCANCODE_SPACE, true);
    input.InjectKey(SDL_SCANCODE_SPACE, false);  // a tap inside one frame still counts
    Step();
    EXPECT_TRUE(VirtualControls::GetButtonDown("JumpBtn"));
}

TEST_F(ControlsTest, MouseDragsLookWithTheRightButtonOrFromTheRightHalf) {
    pad->SetEnabled(false);  // no touch pad: the desktop mapping takes the right half itself
    input.InjectMouseMove({1500, 500});
    input.InjectMouseButton(0, true);
    Step();
    input.InjectMouseMove({1506, 500});
    Step();
    EXPECT_NEAR(Look().x, 6.0f * 60.0f * DesktopBindings{}.lookSensitivity, 1e-3f);
    input.InjectMouseButton(0, false);
    Step();

    input.InjectMouseMove({800, 500});  // left half: not a look drag
    input.InjectMouseButton(0, true);
    Step();
    input.InjectMouseMove({806, 500});
    Step();
    EXPECT_EQ(Look().x, 0.0f);
    input.InjectMouseButton(0, false);
    input.InjectMouseButton(1, true);  // the right button looks anywhere
    Step();
    input.InjectMouseMove({806, 510});
    Step();
    EXPECT_NEAR(Look().y, 10.0f * 60.0f * DesktopBindings{}.lookSensitivity, 1e-3f);
}

TEST_F(ControlsTest, MouseDragOnTheTouchPadIsCountedOnceAtTheMouseRate) {
    input.InjectMouseMove({1500, 500});
    input.InjectMouseButton(0, true);
    Step();
    input.InjectMouseMove({1506, 500});
    Step();
    EXPECT_NEAR(Look().x, 6.0f * 60.0f * pad->mouseSensitivity, 1e-3f);
    // A mouse crosses the screen in one sweep: a full-width drag at the game's view sensitivity
    // (10, the view turning by axis × 10 × frame time) turns the view about half a turn.
    EXPECT_NEAR(1920 * pad->mouseSensitivity * 10, 180, 10);
}

TEST(ControlsWithoutSystem, ReadNeutral) {
    Engine engine;
    EXPECT_EQ(VirtualControls::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(VirtualControls::GetButtonDown("JumpBtn"));
}

TEST_F(ControlsTest, ControlsReadTheirFieldsFromSceneFiles) {
    RegisterUiTypes();
    RegisterControlsTypes();
    ScopedLogCapture log;
    ASSERT_TRUE(LoadSceneText(engine.activeScene(), R"({"objects": [{"name": "HUD", "components": [{"type": "Canvas"}],
      "children": [{"name": "Joystick", "components": [{"type": "RectTransform"},
         {"type": "VirtualJoystick", "joystickType": "Dynamic", "deadZone": 0.1, "background": "HUD/Joystick/Ring"}],
         "children": [{"name": "Ring", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
       {"name": "Jump", "components": [{"type": "RectTransform"}, {"type": "TouchButton", "buttonName": "Fire"}]},
       {"name": "Pad", "components": [{"type": "RectTransform"}, {"type": "TouchPad", "sensitivity": 2}]}]}]})",
                              "controls"));
    auto* j = GameObject::Find("HUD")->transform()->Find("Joystick")->gameObject()->GetComponent<VirtualJoystick>();
    EXPECT_EQ(j->joystickType, JoystickType::Dynamic);
    EXPECT_FLOAT_EQ(j->deadZone, 0.1f);
    ASSERT_NE(j->background.get(), nullptr);
    EXPECT_FALSE(j->background->gameObject()->GetComponent<UiImage>()->raycastTarget);
    EXPECT_EQ(GameObject::Find("Jump")->GetComponent<TouchButton>()->buttonName, "Fire");
    EXPECT_FLOAT_EQ(GameObject::Find("Pad")->GetComponent<TouchPad>()->sensitivity, 2.0f);
}

}  // namespace
}  // namespace engine
