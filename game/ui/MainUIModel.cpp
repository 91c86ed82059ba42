#include "MainUIModel.h"

namespace game {

void MainUIModel::Start() { ShowPanel(); }

void MainUIModel::ShowPanel() {
    if (MainUIPanel* p = panel.get()) p->Show();
}

}  // namespace game
