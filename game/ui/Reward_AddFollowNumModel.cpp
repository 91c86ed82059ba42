#include "Reward_AddFollowNumModel.h"

#include "game/core/GameDefine.h"
#include "game/service/GameManager.h"

namespace game {

void Reward_AddFollowNumModel::ShowPanel() {
    const GameManager* gm = GameManager::Instance();
    const GameDefine* define = GameDefine::Instance();
    Reward_AddFollowNumPanel* p = panel.get();
    if (!p || !gm || !define || gm->GetCurrentMaxFollowNum() >= define->maxFollowNum) return;
    p->Show();
}

void Reward_AddFollowNumModel::Hide() {
    if (Reward_AddFollowNumPanel* p = panel.get(); p && p->panelIsOpen) p->Hide();
}

}  // namespace game
