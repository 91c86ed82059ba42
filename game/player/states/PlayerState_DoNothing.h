#pragma once
// The single state of the arm machine (animation layer 1).

#include "game/player/fsm/StateBase.h"

namespace game {

/// Plays its animation on layer 1 and is never left.
class PlayerState_DoNothing : public StateBase {
public:
    using StateBase::StateBase;
    /// Cross-fades layer 1 to the state's animation.
    void Enter() override;
};

}  // namespace game
