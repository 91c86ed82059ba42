#include "PlayerState_JumpDown.h"

#include "PlayerState_Die.h"
#include "PlayerState_Idle.h"
#include "PlayerState_Run.h"
#include "game/player/MyCharacterController.h"

namespace game {

void PlayerState_JumpDown::LogicalUpdate() {
    StateBase::LogicalUpdate();
    MyCharacterController* c = characterController.get();
    if (!c) return;
    if (c->isDie) {
        c->mainFSM->SwitchState<PlayerState_Die>();
    } else if (!c->isGround) {
        c->FallToWallRayCheck();
    } else if (c->isRun) {
        c->mainFSM->SwitchState<PlayerState_Run>();
    } else if (c->jumpUping || c->jumpDowning) {
        // Grounded while the body still moves up: the probe clears the jump flags only once it sinks.
        c->FallToWallRayCheck();
    } else {
        c->mainFSM->SwitchState<PlayerState_Idle>();
    }
}

void PlayerState_JumpDown::Exit() {
    if (MyCharacterController* c = characterController.get()) c->ResetDisableFowrdInput();
}

}  // namespace game
