#pragma once
// Stamina training on a running machine: the stamina maximum grows.

#include "game/player/fsm/StateBase.h"

namespace game {

/// Entered by a training machine; only a jump leaves it. Movement is suppressed while it is current.
class PlayerState_EnergyTrain : public StateBase {
public:
    using StateBase::StateBase;
    /// JumpUp when a jump has been performed; otherwise grows the stamina maximum.
    void LogicalUpdate() override;
    /// Nothing: the running animation simply keeps playing.
    void AnimtionEnd() override;
};

}  // namespace game
