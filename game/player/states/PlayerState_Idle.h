#pragma once
// The character stands: stamina comes back.

#include "game/player/fsm/StateBase.h"

namespace game {

/// Regains stamina every frame; hands over to death, jump-up, run (grounded and steering) or a fall.
class PlayerState_Idle : public StateBase {
public:
    using StateBase::StateBase;
    /// Recovery first, then the first rule that applies: Die, JumpUp, Run, JumpDown.
    void LogicalUpdate() override;
};

}  // namespace game
