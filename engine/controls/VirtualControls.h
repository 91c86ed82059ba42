#pragma once
// Static front of the on-screen control package: named axes and buttons.

#include <string_view>

namespace engine {

/// "Horizontal"/"Vertical" (joystick, −1..1), "Mouse X"/"Mouse Y" (touch pad), "JumpBtn"... as the
/// scene's controls name them. Everything reads 0/false without a VirtualControlsSystem.
class VirtualControls {
public:
    static float GetAxis(std::string_view name);
    /// Held this frame.
    static bool GetButton(std::string_view name);
    /// Went down this frame.
    static bool GetButtonDown(std::string_view name);
    /// Went up this frame.
    static bool GetButtonUp(std::string_view name);
};

}  // namespace engine
