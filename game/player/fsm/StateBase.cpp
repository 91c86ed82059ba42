#include "StateBase.h"

#include "engine/anim/Animator.h"
#include "game/player/MyCharacterController.h"

namespace game {

namespace {
// Reported a little before the clip's end, so a state can hand over inside the last frames. Compared
// as a float: a snapshot at exactly 0.98 is not past it.
constexpr float kAnimationEndTime = 0.98f;
}  // namespace

StateBase::StateBase(MyCharacterController& characterController, std::string_view animName)
    : animHash(engine::Animator::StringToHash(animName)), characterController(&characterController) {}

void StateBase::Enter() {
    MyCharacterController* character = characterController.get();
    if (!character) return;
    if (engine::Animator* animator = character->animator.get()) animator->CrossFade(animHash, crossTraTime, 0);
}

void StateBase::AnimtionEnd() {}

void StateBase::Exit() {}

void StateBase::LogicalUpdate() {
    MyCharacterController* character = characterController.get();
    if (!character) return;
    engine::Animator* animator = character->animator.get();
    if (!animator) return;
    animatorStateInfo = animator->GetCurrentAnimatorStateInfo(0);
    if (animatorStateInfo.normalizedTime > kAnimationEndTime && animatorStateInfo.shortNameHash == animHash)
        AnimtionEnd();
}

}  // namespace game
