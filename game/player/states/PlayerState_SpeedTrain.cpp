#include "PlayerState_SpeedTrain.h"

#include "PlayerState_JumpUp.h"
#include "game/player/MyCharacterController.h"

namespace game {

void PlayerState_SpeedTrain::LogicalUpdate() {
    StateBase::LogicalUpdate();
    MyCharacterController* c = characterController.get();
    if (!c) return;
    if (c->jumpUping)
        c->mainFSM->SwitchState<PlayerState_JumpUp>();
    else
        c->UpdateMoveSpeed();
}

void PlayerState_SpeedTrain::AnimtionEnd() {}

}  // namespace game
