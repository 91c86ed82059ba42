#pragma once
// The character runs: stamina drains, speed grows.

#include "game/player/fsm/StateBase.h"

namespace game {

/// While it stays, grows speed, drives the run animation's "MoveSpeed" and spends stamina.
class PlayerState_Run : public StateBase {
public:
    using StateBase::StateBase;
    /// Die, JumpUp, JumpDown (fall start) or Idle (grounded, not falling, not steering); else the run work.
    void LogicalUpdate() override;

    /// Name of the float parameter the run writes.
    const char* moveSpeedParameter = "MoveSpeed";
};

}  // namespace game
