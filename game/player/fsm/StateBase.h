#pragma once
// Base of the character's states: the link to the character, its animation on entry and the
// end-of-animation check.

#include <string_view>

#include "IFSMState.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Object.h"

namespace game {

class MyCharacterController;

/// Every operation has a default body: Enter cross-fades layer 0 to the state's animation,
/// LogicalUpdate raises AnimtionEnd while that animation is past 98 %, AnimtionEnd and Exit do
/// nothing. Subclasses that override LogicalUpdate call this one first.
class StateBase : public IFSMState {
public:
    /// `characterController` is not owned; `animName` names the animation state ("Run").
    StateBase(MyCharacterController& characterController, std::string_view animName);

    /// Cross-fades the character's animator to `animHash` on layer 0 over `crossTraTime`.
    void Enter() override;
    /// Nothing.
    void AnimtionEnd() override;
    /// Nothing.
    void Exit() override;
    /// Snapshot of layer 0; AnimtionEnd when it shows this state's animation past 0.98.
    void LogicalUpdate() override;

    /// Hash of the animation-state name (Animator::StringToHash).
    int AnimHash() const { return animHash; }

protected:
    const int animHash;
    engine::Ref<MyCharacterController> characterController;
    /// Normalized cross-fade duration used on entry.
    float crossTraTime = 0.1f;

private:
    engine::AnimatorStateInfo animatorStateInfo;
};

}  // namespace game
