#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    Engine engine;
    InputSystem& input = engine.Add<InputSystem>();
    void Step() { engine.Frame(1.0f / 60.0f); }
};

TEST_F(InputTest, TouchGoesThroughEveryPhaseAndThenDisappears) {
    input.InjectTouch(3, TouchPhase::Began, {100, 200});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 200));

    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    input.InjectTouch(3, TouchPhase::Moved, {110, 190});
    input.InjectTouch(3, TouchPhase::Moved, {115, 180});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(15, -20));

    input.InjectTouch(3, TouchPhase::Ended, {115, 180});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TapWithinOneFrameReportsBeganThenEnded) {
    input.InjectTouch(0, TouchPhase::Began, {10, 10});
    input.InjectTouch(0, TouchPhase::Ended, {12, 10});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(12, 10));
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, CanceledTouchEndsWithCanceledPhase) {
    input.InjectTouch(1, TouchPhase::Began, {10, 10});
    Step();
    input.InjectTouch(1, TouchPhase::Canceled, {});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, SdlFingersGetSmallIdsAndPixelPositionsFromTheBottomLeft) {
    input.SetScreenSize({1000, 500});
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = 900;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.2f;  // SDL measures from the top
    input.HandleEvent(e);
    e.tfinger.fingerId = 901;
    input.HandleEvent(e);
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 250.0f);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 400.0f);

    // Lifting the first frees id 0 for the next finger, while the second keeps id 1.
    e.type = SDL_FINGERUP;
    e.tfinger.fingerId = 900;
    input.HandleEvent(e);
    Step();
    Step();
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 902;
    input.HandleEvent(e);
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
}

TEST_F(InputTest, MouseIsThePrimaryPointerOnlyWithoutFingers) {
    input.SetScreenSize({800, 600});
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 50;
    input.HandleEvent(e);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, Touch::kMouseFingerId);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 550));
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 550));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    e.type = SDL_MOUSEBUTTONUP;
    input.HandleEvent(e);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Step();

    // A finger on the screen: the mouse button no longer makes a touch.
    input.InjectTouch(0, TouchPhase::Began, {5, 5});
    Step();
    input.InjectMouseButton(0, true);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputTest, MouseEventsCopiedFromFingersAreIgnored) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    input.HandleEvent(e);
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = SDL_MOUSE_TOUCHID;
    input.HandleEvent(e);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, KeyDownHeldAndUpOverFrames) {
    input.InjectKey(SDL_SCANCODE_W, true);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(SDL_SCANCODE_W));
    EXPECT_TRUE(Input::GetKey(SDL_SCANCODE_W));
    EXPECT_FALSE(Input::GetKeyUp(SDL_SCANCODE_W));
    Step();
    EXPECT_FALSE(Input::GetKeyDown(SDL_SCANCODE_W));
    EXPECT_TRUE(Input::GetKey(SDL_SCANCODE_W));
    input.InjectKey(SDL_SCANCODE_W, false);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(SDL_SCANCODE_W));
    EXPECT_FALSE(Input::GetKey(SDL_SCANCODE_W));
    Step();
    EXPECT_FALSE(Input::GetKeyUp(SDL_SCANCODE_W));
}

TEST_F(InputTest, KeyPressedAndReleasedInOneFrameReportsBothEdges) {
    input.InjectKey(SDL_SCANCODE_SPACE, true);
    input.InjectKey(SDL_SCANCODE_SPACE, false);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(SDL_SCANCODE_SPACE));
    EXPECT_TRUE(Input::GetKeyUp(SDL_SCANCODE_SPACE));
    EXPECT_FALSE(Input::GetKey(SDL_SCANCODE_SPACE));
}

TEST_F(InputTest, KeysByNameAndKeycode) {
    input.InjectKey(SDL_SCANCODE_W, true);
    input.InjectKey(SDL_SCANCODE_SPACE, true);
    input.InjectKey(SDL_SCANCODE_LEFT, true);
    Step();
    EXPECT_TRUE(Input::GetKey("W"));
    EXPECT_TRUE(Input::GetKeyDown("Space"));
    EXPECT_TRUE(Input::GetKey(SDL_Keycode(SDLK_w)));
    EXPECT_TRUE(Input::GetKey(SDL_Keycode(SDLK_LEFT)));
    EXPECT_FALSE(Input::GetKey(SDL_Keycode(SDLK_a)));
    EXPECT_FALSE(Input::GetKey("NoSuchKey"));
}

TEST_F(InputTest, AutoRepeatCountsPressesWithoutNewEdges) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
    input.HandleEvent(e);
    Step();
    e.key.repeat = 1;
    input.HandleEvent(e);
    input.HandleEvent(e);
    Step();
    EXPECT_FALSE(Input::GetKeyDown(SDL_SCANCODE_BACKSPACE));
    EXPECT_EQ(Input::GetKeyPressCount(SDL_SCANCODE_BACKSPACE), 2);
}

TEST_F(InputTest, FocusLossReleasesHeldKeysAndButtons) {
    input.InjectKey(SDL_SCANCODE_D, true);
    input.InjectMouseButton(1, true);
    Step();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.HandleEvent(e);
    Step();
    EXPECT_FALSE(Input::GetKey(SDL_SCANCODE_D));
    EXPECT_TRUE(Input::GetKeyUp(SDL_SCANCODE_D));
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputTest, TextAndWheelLastOneFrame) {
    input.InjectText("你好");
    input.InjectMouseWheel({0, 2});
    Step();
    EXPECT_EQ(Input::inputString(), "你好");
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 2));
    Step();
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
}

TEST_F(InputTest, GamepadAxesAndButtons) {
    EXPECT_EQ(Input::gamepadCount(), 0);
    input.InjectGamepadAxis(SDL_CONTROLLER_AXIS_LEFTY, 0.5f);
    input.InjectGamepadButton(SDL_CONTROLLER_BUTTON_A, true);
    Step();
    EXPECT_EQ(Input::gamepadCount(), 1);
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(SDL_CONTROLLER_AXIS_LEFTY), 0.5f);
    EXPECT_TRUE(Input::GetGamepadButtonDown(SDL_CONTROLLER_BUTTON_A));
    Step();
    EXPECT_FALSE(Input::GetGamepadButtonDown(SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(Input::GetGamepadButton(SDL_CONTROLLER_BUTTON_A));
}

TEST(InputWithoutSystem, ReadsNeutral) {
    Engine engine;
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(SDL_SCANCODE_W));
    EXPECT_EQ(Input::screenSize(), Vector2(1920, 1080));
}

}  // namespace
}  // namespace engine
