#pragma once
// Registration of the game UI's component types for scene files.

namespace game {

/// Once at start-up, after engine::RegisterUiTypes(): UIManager, MainUIModel, MainUIPanel,
/// MainUIHUDModel, MainUIHUDPanel, TipsModel, TipsPanel, ShadowText and SpriteBorder.
void RegisterUiTypes();

}  // namespace game
