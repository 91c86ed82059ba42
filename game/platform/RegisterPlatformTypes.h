#pragma once

namespace game {

/// Registers TapAD, AdOverlay, TapInit and TapLoginOverlay for scene files.
void RegisterPlatformTypes();

}  // namespace game
