#include "PlayerState_Die.h"

#include "PlayerState_Idle.h"
#include "game/player/MyCharacterController.h"
#include "game/ui/CharacterDieModel.h"

namespace game {

void PlayerState_Die::LogicalUpdate() {
    StateBase::LogicalUpdate();
    MyCharacterController* c = characterController.get();
    if (c && !c->isDie) c->mainFSM->SwitchState<PlayerState_Idle>();
}

// Fires every frame until the state is left; the panel's own Show ignores repeats.
void PlayerState_Die::AnimtionEnd() {
    if (CharacterDieModel* model = CharacterDieModel::Instance()) model->ShowPanel();
}

}  // namespace game
