#pragma once
// Registration of the input, camera and autopilot components for scene and prefab files.

namespace game {

/// Once at start-up: InputManager, MyThirdPersonCamera and AutopilotPath.
void RegisterPlayerInputTypes();

}  // namespace game
