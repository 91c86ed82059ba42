/*
 * Opens the wing screen, filling its labels before it is shown.
 */
#include "WingModel.h"

namespace game {

void WingModel::Show(int wingIdx) {
    WingPanel* p = panel.get();
    if (!p) return;
    p->Init(wingIdx);
    p->Show();
}

}  // namespace game
