#pragma once
// Registration of game/core's component types for scene files and Instantiate.

namespace game {

/// Once at start-up (the app and tests call it): GameDefine, AudioManager, PoolManger,
/// PoolAutoRecycle and TimeManager, each under its class name.
void RegisterGameCoreTypes();

}  // namespace game
