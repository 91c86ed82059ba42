#pragma once
// Registers the save record and the five configuration tables as data-asset types, so that
// Resources loads "GameData/Data", "GameData/InitData" and "Config/EggConfig" by path.

namespace game {

/// Registers GameData and the five *_SO tables under their "$type" names. Call once at start-up,
/// before the first load; calling again is harmless.
void RegisterStateDataTypes();

}  // namespace game
