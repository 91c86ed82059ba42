#include "PlayerState_JumpUp.h"

#include "PlayerState_Die.h"
#include "PlayerState_Idle.h"
#include "PlayerState_JumpDown.h"
#include "PlayerState_Run.h"
#include "game/player/MyCharacterController.h"

namespace game {

void PlayerState_JumpUp::LogicalUpdate() {
    // The end hook may already have switched to run or idle; the rules below still run this frame,
    // so a landing next to a wall leaves isDisableFowrdInput set by the probe.
    StateBase::LogicalUpdate();
    MyCharacterController* c = characterController.get();
    if (!c) return;
    if (c->isDie)
        c->mainFSM->SwitchState<PlayerState_Die>();
    else if (c->IsJumpDownState())
        c->mainFSM->SwitchState<PlayerState_JumpDown>();
    else
        c->FallToWallRayCheck();
}

void PlayerState_JumpUp::AnimtionEnd() {
    MyCharacterController* c = characterController.get();
    if (!c || !c->isGround) return;
    if (c->isRun)
        c->mainFSM->SwitchState<PlayerState_Run>();
    else if (!c->jumpUping && !c->jumpDowning)
        c->mainFSM->SwitchState<PlayerState_Idle>();
}

}  // namespace game
