#pragma once
// Registration of the world interactables' components.

namespace game {

/// Registers "Portal", "WorldPortal" and "RunningMachine" with the TypeRegistry. Called once at start-up by the app
/// and by tests; repeating it is harmless.
void RegisterWorldTypes();

}  // namespace game
