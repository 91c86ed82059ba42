#include "PlayerState_Run.h"

#include "PlayerState_Die.h"
#include "PlayerState_Idle.h"
#include "PlayerState_JumpDown.h"
#include "PlayerState_JumpUp.h"
#include "engine/anim/Animator.h"
#include "game/player/MyCharacterController.h"

namespace game {

void PlayerState_Run::LogicalUpdate() {
    StateBase::LogicalUpdate();
    MyCharacterController* c = characterController.get();
    if (!c) return;
    if (c->isDie) {
        c->mainFSM->SwitchState<PlayerState_Die>();
    } else if (c->jumpUping) {
        c->mainFSM->SwitchState<PlayerState_JumpUp>();
    } else if (c->IsJumpDownState()) {
        c->mainFSM->SwitchState<PlayerState_JumpDown>();
    } else if (c->isGround && !c->jumpDowning && !c->isRun) {
        c->mainFSM->SwitchState<PlayerState_Idle>();
    } else {
        // Also while airborne without a fall (off a low step): the run keeps spending stamina there.
        c->UpdateMoveSpeed();
        if (engine::Animator* animator = c->animator.get())
            animator->SetFloat(moveSpeedParameter, c->GetMoveSpeedToAnimationSpeed());
        c->CostCurrentEnergy();
    }
}

}  // namespace game
