/*
 * Opens the gift pack panel, or does nothing when none was found.
 */
#include "NewbieGiftPackModel.h"

namespace game {

void NewbieGiftPackModel::Show() {
    if (NewbieGiftPackPanel* p = panel.get()) p->Show();
}

}  // namespace game
