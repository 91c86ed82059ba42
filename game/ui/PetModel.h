#pragma once
// The pet screen's model: opened by an incubation machine with a hatched pet and by the bag's
// details button on a pet.

#include "Model.h"
#include "PetPanel.h"

namespace game {

class PetModel : public Model<PetModel, PetPanel> {
public:
    /// Fills the panel for pet row `petConfigIdx` and shows it. From the bag (`inBag`) the panel
    /// acts on the bag's entry selected now, whatever is selected when a button is pressed.
    void Show(int petConfigIdx, bool inBag, bool isFollow);
    void HidePanel();
    /// The tips panel's pet-follow message `key` (0–4).
    void UpdateFollowTipTxt(int key);
};

}  // namespace game
