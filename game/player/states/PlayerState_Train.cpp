#include "PlayerState_Train.h"

#include "PlayerState_JumpUp.h"
#include "game/player/MyCharacterController.h"

namespace game {

void PlayerState_Train::LogicalUpdate() {
    StateBase::LogicalUpdate();
    MyCharacterController* c = characterController.get();
    if (!c) return;
    if (c->jumpUping)
        c->mainFSM->SwitchState<PlayerState_JumpUp>();
    else
        (c->*grow_)();
}

void PlayerState_Train::AnimtionEnd() {}

PlayerState_SpeedTrain::PlayerState_SpeedTrain(MyCharacterController& characterController, std::string_view animName)
    : PlayerState_Train(characterController, animName, &MyCharacterController::UpdateMoveSpeed) {}

PlayerState_EnergyTrain::PlayerState_EnergyTrain(MyCharacterController& characterController, std::string_view animName)
    : PlayerState_Train(characterController, animName, &MyCharacterController::UpdateMaxEnergy) {}

}  // namespace game
