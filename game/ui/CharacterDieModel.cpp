#include "CharacterDieModel.h"

#include "game/service/GameManager.h"

namespace game {

void CharacterDieModel::ShowPanel() {
    CharacterDiePanel* p = panel.get();
    if (!p) return;
    const GameManager* gm = GameManager::Instance();
    p->Init(gm ? gm->GetCurrentWorldType() : WorldType::主世界);
    p->Show();
}

}  // namespace game
