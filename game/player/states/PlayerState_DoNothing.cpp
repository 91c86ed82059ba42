#include "PlayerState_DoNothing.h"

#include "engine/anim/Animator.h"
#include "game/player/MyCharacterController.h"

namespace game {

namespace {
constexpr int kArmLayer = 1;
}  // namespace

void PlayerState_DoNothing::Enter() {
    MyCharacterController* c = characterController.get();
    if (!c) return;
    if (engine::Animator* animator = c->animator.get()) animator->CrossFade(animHash, crossTraTime, kArmLayer);
}

}  // namespace game
