#pragma once
// Hooks through which engine modules (physics, input, animation, rendering, audio, web) join the
// frame loop without the core knowing them.

namespace engine {

class Engine;

/// Override the phases a module needs. Called on the main thread in the frame order of the engine:
/// Input, then per fixed step FixedStep and AfterFixedStep, then (after Update and routines)
/// BeforeLateUpdate, then AfterLateUpdate, then Render, then EndOfFrame.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Read devices and injected input for this frame.
    virtual void Input() {}
    /// One physics step of `dt` seconds, after every FixedUpdate.
    virtual void FixedStep(float /*dt*/) {}
    /// Deliver the step's trigger and collision callbacks.
    virtual void AfterFixedStep() {}
    /// After Update and routines: animation evaluation, web polling.
    virtual void BeforeLateUpdate() {}
    /// After LateUpdate: UI layout and event dispatch that must see the final poses.
    virtual void AfterLateUpdate() {}
    virtual void Render() {}
    /// After deferred destroys.
    virtual void EndOfFrame() {}
    /// Teardown, once: every object of the engine is already gone (their OnDisable/OnDestroy ran
    /// while every system existed); frame hooks are no longer called. Systems are told in the
    /// reverse order they were added, so one may still use those added before it; owned systems
    /// are then deleted in the same order.
    virtual void OnEngineShutdown() {}
    /// Lower runs first within a phase.
    virtual int Order() const { return 0; }

    /// The engine this system was added to, or null before that.
    Engine* engine() const { return engine_; }

private:
    friend class Engine;
    Engine* engine_ = nullptr;
};

}  // namespace engine
