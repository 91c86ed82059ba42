#pragma once
// The main menu's model: shows the menu on its first frame.

#include "MainUIPanel.h"
#include "Model.h"

namespace game {

/// Scene singleton; the menu is never hidden by game code.
class MainUIModel : public Model<MainUIModel, MainUIPanel> {
public:
    /// First frame: shows the panel.
    void Start() override;
    /// Shows the panel again (nothing when it is open or opening).
    void ShowPanel();
};

}  // namespace game
