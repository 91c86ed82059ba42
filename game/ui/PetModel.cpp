/*
 * Passes requests for the pet screen to its panel and follow messages to the tips panel, doing
 * nothing when the target is absent.
 */
#include "PetModel.h"

#include "BagModel.h"
#include "TipsModel.h"
#include "engine/core/Debug.h"

namespace game {

void PetModel::Show(int petConfigIdx, bool inBag, bool isFollow) {
    PetPanel* p = panel.get();
    if (!p) return;
    const BagModel* bag = BagModel::Instance();
    // A machine's pet gets a null entry, which makes FollowBtnEvent return early.
    p->Init(petConfigIdx, inBag, isFollow, inBag && bag ? bag->currentSelectItem : nullptr);
    p->Show();
}

void PetModel::HidePanel() {
    if (PetPanel* p = panel.get(); p && p->panelIsOpen) p->Hide();
}

void PetModel::UpdateFollowTipTxt(int key) {
    if (TipsModel* tips = TipsModel::Instance()) tips->ShowPetFollowPanel(key);
}

}  // namespace game
