#pragma once
// The death screen's model: opened by the death state once the death animation has ended.

#include "CharacterDiePanel.h"
#include "Model.h"

namespace game {

class CharacterDieModel : public Model<CharacterDieModel, CharacterDiePanel> {
public:
    /// Chooses the panel's buttons for the current world, coupons and play time, then shows it.
    /// Called every frame of the ended death animation; showing an open panel does nothing more.
    void ShowPanel();
};

}  // namespace game
