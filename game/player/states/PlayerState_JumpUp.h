#pragma once
// The character rises after a jump.

#include "game/player/fsm/StateBase.h"

namespace game {

/// Waits for the fall start while probing for walls ahead; its animation's end lands it on the ground.
class PlayerState_JumpUp : public StateBase {
public:
    using StateBase::StateBase;
    /// Die or JumpDown (fall start); otherwise the wall probe. Runs even after the end hook switched.
    void LogicalUpdate() override;
    /// On the ground: Run when steering, Idle when neither jump flag is set; airborne: nothing.
    void AnimtionEnd() override;
};

}  // namespace game
