#include "PlayerState_EnergyTrain.h"

#include "PlayerState_JumpUp.h"
#include "game/player/MyCharacterController.h"

namespace game {

void PlayerState_EnergyTrain::LogicalUpdate() {
    StateBase::LogicalUpdate();
    MyCharacterController* c = characterController.get();
    if (!c) return;
    if (c->jumpUping)
        c->mainFSM->SwitchState<PlayerState_JumpUp>();
    else
        c->UpdateMaxEnergy();
}

void PlayerState_EnergyTrain::AnimtionEnd() {}

}  // namespace game
