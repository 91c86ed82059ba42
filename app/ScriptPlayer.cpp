#include "ScriptPlayer.h"

#include <cstdio>

#include "ScreenLocator.h"
#include "engine/controls/VirtualJoystick.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/components/RenderSystem.h"
#include "engine/ui/RectTransform.h"

namespace app {
namespace {

// Fingers of their own, so a script's taps never lift a finger a real player has down.
constexpr int kTapFinger = 90;
constexpr int kStickFinger = 91;
constexpr int kLookFinger = 92;

engine::VirtualJoystick* MovementStick() {
    std::vector<engine::VirtualJoystick*> sticks;
    engine::GameObject::FindObjectsOfType(sticks);
    for (auto* s : sticks)
        if (s->horizontalAxis == "Horizontal") return s;
    return sticks.empty() ? nullptr : sticks.front();
}

}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptStep> steps, engine::InputSystem& input, engine::RenderSystem* render)
    : steps_(std::move(steps)), input_(input), render_(render) {}

engine::Vector2 ScriptPlayer::Screen() const { return input_.screenSize(); }

void ScriptPlayer::BeforeFrame(engine::Engine& engine) {
    if (failed_ || !CheckScreenshot(engine)) return;
    while (!finished() && !failed_) {
        if (!Step(engine, steps_[index_])) break;
    }
}

void ScriptPlayer::AfterLastFrame(engine::Engine& engine) {
    if (!failed_) CheckScreenshot(engine);
}

// A screenshot is written while the frame of its request draws: it is judged before the next one.
bool ScriptPlayer::CheckScreenshot(engine::Engine& engine) {
    if (screenshotFailuresBefore_ < 0 || !render_) return true;
    const bool written = render_->screenshotFailures() == screenshotFailuresBefore_;
    screenshotFailuresBefore_ = -1;
    if (written) return true;
    ScriptStep shot;
    shot.line = screenshotLine_;
    Fail(engine, shot, "the screenshot could not be written");
    return false;
}

void ScriptPlayer::Next() {
    ++index_;
    phase_ = 0;
    framesLeft_ = -1;
}

void ScriptPlayer::Fail(engine::Engine& engine, const ScriptStep& step, const std::string& why) {
    std::fprintf(stderr, "script:%d: %s\n", step.line, why.c_str());
    std::fflush(stderr);
    failed_ = true;
    engine.RequestQuit();
}

bool ScriptPlayer::Step(engine::Engine& engine, const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    switch (step.kind) {
        case Kind::Wait:
            if (framesLeft_ < 0) framesLeft_ = step.frames;
            if (framesLeft_ == 0) {
                Next();
                return true;
            }
            --framesLeft_;
            return false;
        case Kind::WaitFor: {
            ScreenSpot spot = LocateUi(step.target, Screen());
            if (spot.usable()) {
                Next();
                return true;
            }
            if (framesLeft_ < 0) framesLeft_ = step.frames;
            if (framesLeft_ == 0) {
                Fail(engine, step, spot.why + " (waited " + std::to_string(step.frames) + " frames)");
                return false;
            }
            --framesLeft_;
            return false;
        }
        case Kind::Click:
        case Kind::ClickIfShown:
        case Kind::ClickText:
        case Kind::Tap:
        case Kind::TapWorld:
            if (phase_ == 0) {
                ScreenSpot spot;
                if (step.kind == Kind::ClickText)
                    spot = LocateLabel(step.target, Screen());
                else if (step.kind == Kind::TapWorld)
                    spot = LocateWorld(step.target, Screen());
                else if (step.kind == Kind::Tap) {
                    const engine::Vector2 screen = Screen();
                    spot.point = {step.x * screen.x / kReferenceWidth, (kReferenceHeight - step.y) * screen.y / kReferenceHeight};
                    if (step.x < 0 || step.y < 0 || step.x >= kReferenceWidth || step.y >= kReferenceHeight)
                        spot.why = "tap at " + std::to_string(static_cast<int>(step.x)) + " " +
                                   std::to_string(static_cast<int>(step.y)) + " is off the 1920 x 1080 screen";
                } else
                    spot = LocateUi(step.target, Screen());
                if (!spot.usable()) {
                    if (step.kind == Kind::ClickIfShown) {
                        Next();
                        return true;
                    }
                    Fail(engine, step, spot.why);
                    return false;
                }
                return Touch(spot.point);
            }
            return Touch(touchPoint_);
        case Kind::Stick:
            if (phase_ == 0 && !stickDown_) {
                engine::VirtualJoystick* stick = MovementStick();
                if (!stick || !stick->isActiveAndEnabled() || !stick->activation() || !stick->background) {
                    Fail(engine, step, stick ? "the movement stick is switched off" : "there is no movement stick");
                    return false;
                }
            }
            return Stick(step);
        case Kind::Look:
            return Look(step);
        case Kind::Key:
            return Key(step);
        case Kind::Screenshot:
            return Screenshot(step);
        case Kind::Quit:
            engine.RequestQuit();
            Next();
            return false;
    }
    return false;
}

// Down this frame, up the next; the next step waits one more frame so that it sees what the touch did.
bool ScriptPlayer::Touch(engine::Vector2 point) {
    switch (phase_) {
        case 0:
            touchPoint_ = point;
            input_.InjectTouch(kTapFinger, engine::TouchPhase::Began, point);
            phase_ = 1;
            return false;
        case 1:
            input_.InjectTouch(kTapFinger, engine::TouchPhase::Ended, touchPoint_);
            phase_ = 2;
            return false;
        default:
            Next();
            return true;
    }
}

// The finger lands on the stick's centre, moves out to the deflection the next frame and holds it
// for the step's frames. Back-to-back stick steps keep the finger down, as a player's thumb would.
bool ScriptPlayer::Stick(const ScriptStep& step) {
    if (phase_ == 0 && !stickDown_) {
        engine::VirtualJoystick* stick = MovementStick();
        stickCentre_ = stick->background->WorldRect().center();
        input_.InjectTouch(kStickFinger, engine::TouchPhase::Began, stickCentre_);
        stickDown_ = true;
        phase_ = 1;
        return false;
    }
    if (phase_ <= 1) {
        engine::VirtualJoystick* stick = MovementStick();
        const float radius = stick && stick->background ? stick->background->WorldRect().width * 0.5f : 0.0f;
        input_.InjectTouch(kStickFinger, engine::TouchPhase::Moved,
                           stickCentre_ + engine::Vector2(step.x, step.y) * radius);
        framesLeft_ = step.frames - 1;
        phase_ = 2;
        return false;
    }
    if (framesLeft_ > 0) {
        --framesLeft_;
        return false;
    }
    const bool another = index_ + 1 < steps_.size() && steps_[index_ + 1].kind == ScriptStep::Kind::Stick;
    Next();
    if (another) return true;
    input_.InjectTouch(kStickFinger, engine::TouchPhase::Ended, stickCentre_);
    stickDown_ = false;
    return true;
}

// A finger lands in the middle of the right half (the camera's touch pad), moves DX evenly over the
// step's frames and lifts the frame after.
bool ScriptPlayer::Look(const ScriptStep& step) {
    const engine::Vector2 screen = Screen();
    const float scale = screen.x / kReferenceWidth;
    const engine::Vector2 start{screen.x * 0.72f, screen.y * 0.5f};
    if (phase_ == 0) {
        input_.InjectTouch(kLookFinger, engine::TouchPhase::Began, start);
        phase_ = 1;
        return false;
    }
    if (phase_ <= step.frames) {
        const float t = static_cast<float>(phase_) / static_cast<float>(step.frames);
        input_.InjectTouch(kLookFinger, engine::TouchPhase::Moved, start + engine::Vector2(step.x * scale * t, 0));
        ++phase_;
        return false;
    }
    input_.InjectTouch(kLookFinger, engine::TouchPhase::Ended, start + engine::Vector2(step.x * scale, 0));
    Next();
    return false;
}

bool ScriptPlayer::Key(const ScriptStep& step) {
    switch (step.keyAction) {
        case ScriptStep::KeyAction::Down:
        case ScriptStep::KeyAction::Up:
            input_.InjectKey(step.key, step.keyAction == ScriptStep::KeyAction::Down);
            Next();
            return true;
        case ScriptStep::KeyAction::Press:
            if (phase_ == 0) {
                input_.InjectKey(step.key, true);
                phase_ = 1;
                return false;
            }
            input_.InjectKey(step.key, false);
            Next();
            return true;
    }
    return true;
}

bool ScriptPlayer::Screenshot(const ScriptStep& step) {
    if (!render_) {
        engine::Debug::Log("script:{0}: screenshot {1} skipped: headless runs draw nothing", step.line, step.target);
    } else {
        screenshotFailuresBefore_ = render_->screenshotFailures();
        screenshotLine_ = step.line;
        render_->RequestScreenshot(step.target);
    }
    Next();
    return true;
}

}  // namespace app
