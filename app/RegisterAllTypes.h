#pragma once
// Every component, asset and data type the shipped scenes and prefabs name.

namespace app {

/// Once before the first scene loads; calling it again is harmless: the game's types
/// (game::RegisterGameTypes) and the app's sample scene. The game and the scenario
/// tests both load the real scenes through this one list.
void RegisterAllTypes();

}  // namespace app
