#pragma once
// The character falls.

#include "game/player/fsm/StateBase.h"

namespace game {

/// Probes for walls while airborne; lands into run or idle.
class PlayerState_JumpDown : public StateBase {
public:
    using StateBase::StateBase;
    /// Die; airborne: wall probe; grounded: Run when steering, stay while a jump flag is set, else Idle.
    void LogicalUpdate() override;
    /// Clears the character's isDisableFowrdInput.
    void Exit() override;
};

}  // namespace game
