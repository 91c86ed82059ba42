#pragma once
// How keyboard, mouse and gamepad drive the same named controls as the on-screen ones.

#include <string>

namespace engine {

/// WASD or the arrows and the left stick add to the move axes (the sum is kept inside the unit
/// circle); dragging with the right mouse button, dragging with the left one from the right half
/// of the screen (not starting on a UI element) and the right stick add to the look axes; Space
/// and the gamepad's south button press the jump button.
struct DesktopBindings {
    std::string moveHorizontal = "Horizontal";
    std::string moveVertical = "Vertical";
    std::string lookHorizontal = "Mouse X";
    std::string lookVertical = "Mouse Y";
    std::string jump = "JumpBtn";

    bool keyboard = true;
    bool mouse = true;
    bool gamepad = true;
    /// Stick deflections below this read as zero (worn sticks drift).
    float stickDeadZone = 0.15f;
    /// Look axis per reference pixel per second of mouse drag (the touch pad's mouse default too).
    float lookSensitivity = 0.0095f;
    /// Look axis at full right-stick deflection.
    float stickLookSpeed = 40.0f;
};

}  // namespace engine
