#pragma once
// Plays a --script file through the input system, as a player's fingers and keys would: touches on
// the named controls, the stick, keys. It never calls into the game.

#include <string>
#include <vector>

#include "ScriptFile.h"
#include "engine/core/Math.h"

namespace engine {
class Engine;
class InputSystem;
class RenderSystem;
}  // namespace engine

namespace app {

class ScriptPlayer {
public:
    /// `render` takes the screenshots; null in headless runs, where screenshot steps are skipped.
    ScriptPlayer(std::vector<ScriptStep> steps, engine::InputSystem& input, engine::RenderSystem* render);

    /// Call before every frame: queues this frame's touches and keys (applied in the frame's Input
    /// phase) and moves on through the steps. A step that cannot be carried out prints
    /// "script:LINE: <why>" and asks the engine to quit after this frame.
    void BeforeFrame(engine::Engine& engine);

    /// Call once after the last frame: judges a screenshot taken in it.
    void AfterLastFrame(engine::Engine& engine);

    bool failed() const { return failed_; }
    /// Every step has been played.
    bool finished() const { return index_ >= steps_.size(); }

    /// The reference canvas that tap coordinates are given in.
    static constexpr float kReferenceWidth = 1920, kReferenceHeight = 1080;

private:
    /// Runs the current step's work for this frame; true when the next step may start this frame too.
    bool Step(engine::Engine& engine, const ScriptStep& step);
    bool Touch(engine::Vector2 point);
    bool Stick(const ScriptStep& step);
    bool Look(const ScriptStep& step);
    bool Key(const ScriptStep& step);
    bool WaitFor(const ScriptStep& step);
    bool Screenshot(const ScriptStep& step);
    void Next();
    /// False (after failing) when the screenshot requested for the last frame was not written.
    bool CheckScreenshot(engine::Engine& engine);
    void Fail(engine::Engine& engine, const ScriptStep& step, const std::string& why);
    engine::Vector2 Screen() const;

    std::vector<ScriptStep> steps_;
    engine::InputSystem& input_;
    engine::RenderSystem* render_;
    size_t index_ = 0;
    int phase_ = 0;
    int framesLeft_ = -1;
    engine::Vector2 touchPoint_{0.0f};
    bool stickDown_ = false;
    engine::Vector2 stickCentre_{0.0f};
    int screenshotFailuresBefore_ = -1;
    int screenshotLine_ = 0;
    std::string pendingFailure_;
    bool failed_ = false;
};

}  // namespace app
