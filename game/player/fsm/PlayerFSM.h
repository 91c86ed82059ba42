#pragma once
// The machine type the player character runs: FSMBase over StateBase.

#include "FSMBase.h"
#include "StateBase.h"

namespace game {

/// One of the character's two machines (body states on animation layer 0, arm state on layer 1).
class PlayerFSM : public FSMBase<StateBase> {
public:
    /// The current state; null before the first switch.
    StateBase* CurrentState() const { return currentState; }
};

}  // namespace game
