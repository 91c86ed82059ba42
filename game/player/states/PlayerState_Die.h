#pragma once
// The character is dead.

#include "game/player/fsm/StateBase.h"

namespace game {

/// Plays the death animation until the game-state service revives or restarts the character.
class PlayerState_Die : public StateBase {
public:
    using StateBase::StateBase;
    /// Idle once isDie has been cleared.
    void LogicalUpdate() override;
    /// The death animation has ended: the death panel opens (every frame until the state is left).
    void AnimtionEnd() override;
};

}  // namespace game
