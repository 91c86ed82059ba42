#pragma once
// The four operations every state of a state machine answers.

namespace game {

/// A state of an FSMBase. The machine calls Enter when the state becomes current, LogicalUpdate
/// once per frame while it is current and Exit when it stops being current; AnimtionEnd is raised
/// by the state itself when its own animation has reached its end.
class IFSMState {
public:
    virtual ~IFSMState() = default;
    /// The state becomes current.
    virtual void Enter() = 0;
    /// Once per frame while current; may switch its own machine.
    virtual void LogicalUpdate() = 0;
    /// The state's own animation has (nearly) finished playing.
    virtual void AnimtionEnd() = 0;
    /// The state stops being current.
    virtual void Exit() = 0;
};

}  // namespace game
