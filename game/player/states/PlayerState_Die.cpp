#include "PlayerState_Die.h"

#include "PlayerState_Idle.h"
#include "game/player/MyCharacterController.h"

namespace game {

void PlayerState_Die::LogicalUpdate() {
    StateBase::LogicalUpdate();
    MyCharacterController* c = characterController.get();
    if (c && !c->isDie) c->mainFSM->SwitchState<PlayerState_Idle>();
}

void PlayerState_Die::AnimtionEnd() {
    // The death panel's CharacterDieModel::ShowPanel() connects here when the panel lands.
}

}  // namespace game
