#pragma once

namespace game {

/// Registers TapAD and AdOverlay for scene files.
void RegisterPlatformTypes();

}  // namespace game
