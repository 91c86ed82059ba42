#pragma once
// Registration of the on-screen control components for scene files.

namespace engine {

/// Once at start-up: VirtualJoystick, TouchPad and TouchButton.
void RegisterControlsTypes();

}  // namespace engine
