#include "PlayerState_Idle.h"

#include "PlayerState_Die.h"
#include "PlayerState_JumpDown.h"
#include "PlayerState_JumpUp.h"
#include "PlayerState_Run.h"
#include "game/player/MyCharacterController.h"

namespace game {

void PlayerState_Idle::LogicalUpdate() {
    StateBase::LogicalUpdate();
    MyCharacterController* c = characterController.get();
    if (!c) return;
    c->RecoveryEnergy();
    if (c->isDie)
        c->mainFSM->SwitchState<PlayerState_Die>();
    else if (c->jumpUping)
        c->mainFSM->SwitchState<PlayerState_JumpUp>();
    else if (c->isGround && c->isRun)
        c->mainFSM->SwitchState<PlayerState_Run>();
    else if (c->IsJumpDownState())
        c->mainFSM->SwitchState<PlayerState_JumpDown>();
}

}  // namespace game
