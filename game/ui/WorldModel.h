#pragma once
// The singleton through which the main menu and the world portals open the world panel.

#include "Model.h"
#include "WorldPanel.h"

namespace game {

/// Does nothing when the scene has no world panel (logged at creation).
class WorldModel : public Model<WorldModel, WorldPanel> {
public:
    /// Fills the panel for the current world, shows it and asks for an interstitial advertisement.
    void Show();
    /// Hides the panel (the character left a world portal's volume).
    void Hide();
};

}  // namespace game
