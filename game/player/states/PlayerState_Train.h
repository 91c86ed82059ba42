#pragma once
// Training on a running machine: the character stays put and one of its values grows each frame.
// Speed and stamina training differ only in that value, so they are one state in two classes.

#include <string_view>

#include "game/player/fsm/StateBase.h"

namespace game {

/// Entered by a training machine; only a jump leaves it. Movement is suppressed while it is current.
class PlayerState_Train : public StateBase {
public:
    /// JumpUp when a jump has been performed; otherwise grows this training's value.
    void LogicalUpdate() override;
    /// Nothing: the running animation simply keeps playing.
    void AnimtionEnd() override;

protected:
    using Growth = void (MyCharacterController::*)();
    /// `grow` is called on the character every frame the state holds it.
    PlayerState_Train(MyCharacterController& characterController, std::string_view animName, Growth grow)
        : StateBase(characterController, animName), grow_(grow) {}

private:
    Growth grow_;
};

/// Speed training: the move speed grows (MyCharacterController::UpdateMoveSpeed).
class PlayerState_SpeedTrain final : public PlayerState_Train {
public:
    PlayerState_SpeedTrain(MyCharacterController& characterController, std::string_view animName);
};

/// Stamina training: the stamina maximum grows (MyCharacterController::UpdateMaxEnergy).
class PlayerState_EnergyTrain final : public PlayerState_Train {
public:
    PlayerState_EnergyTrain(MyCharacterController& characterController, std::string_view animName);
};

}  // namespace game
