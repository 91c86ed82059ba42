#pragma once
// Registration of the player's components (the input, camera and autopilot parts register theirs
// in RegisterPlayerInputTypes).

namespace game {

/// Registers "MyCharacterController" with the TypeRegistry. Called once at start-up by the app and
/// by tests; repeating it is harmless.
void RegisterPlayerTypes();

}  // namespace game
