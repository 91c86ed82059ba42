#pragma once
// Registration of the game-state service's component types for scene files and Instantiate.

namespace game {

/// Once at start-up (the app and tests call it): GameManager under its class name. The data-asset types of the records and tables
/// are registered separately by RegisterStateDataTypes().
void RegisterGameStateTypes();

}  // namespace game
