#pragma once
// The input module's frame hook: SDL events (or injected ones) in, this frame's device state out.

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/input/GamepadSet.h"
#include "engine/input/KeyboardState.h"
#include "engine/input/MouseState.h"
#include "engine/input/TouchTracker.h"

namespace engine {

class Engine;

/// Made by the app or a test fixture with `engine.Add<InputSystem>()`, first among the systems
/// (its Input phase runs before every other); owned by that engine. Events handed in between
/// frames are applied, in order, in the next Input phase, so every reader in a frame sees the same
/// state.
class InputSystem final : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// The input system of the engine that exists now, or null (no engine, or none added to it).
    static InputSystem* Current();

    /// Queues one polled SDL event (keys, text, mouse, fingers, controllers, window size, background).
    void HandleEvent(const SDL_Event& event);
    /// Size of the screen in the units of pointer positions (the window size). Default 1920 × 1080.
    /// Window resize events update it too.
    void SetScreenSize(Vector2 size);
    Vector2 screenSize() const { return screenSize_; }

    // --- test hooks: the same queue as SDL events, applied in the next Input phase -------------
    /// Began puts a finger down, Moved moves it, Ended lifts it, Canceled cancels it; the finger
    /// keeps `fingerId`. Stationary does nothing.
    void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
    void InjectKey(SDL_Scancode key, bool down);
    void InjectMouseMove(Vector2 position);
    /// 0 = left, 1 = right, 2 = middle.
    void InjectMouseButton(int button, bool down);
    void InjectMouseWheel(Vector2 notches);
    /// Values in the front's convention (-1..1, up positive; triggers 0..1) on a virtual pad.
    void InjectGamepadAxis(SDL_GameControllerAxis axis, float value);
    void InjectGamepadButton(SDL_GameControllerButton button, bool down);
    /// Typed text (UTF-8), as SDL_TEXTINPUT delivers it.
    void InjectText(std::string_view utf8);

    // --- this frame's state (read through the Input front) -------------------------------------
    const std::vector<Touch>& touches() const { return touches_.touches(); }
    const KeyboardState& keyboard() const { return keyboard_; }
    const MouseState& mouse() const { return mouse_; }
    const GamepadSet& gamepads() const { return gamepads_; }
    /// Text typed this frame (UTF-8).
    const std::string& inputString() const { return text_; }
    /// True once a finger event has been seen, or SDL reports a touch device.
    bool touchSupported() const;

    /// Shows or hides the on-screen keyboard / IME (SDL text input); no-op without SDL video.
    void SetTextInputActive(bool active);
    bool textInputActive() const { return textInputActive_; }

    void Input() override;
    /// Runs before every other module's Input phase.
    int Order() const override { return -100; }

private:
    enum class Kind : uint8_t {
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel,
        CancelAll,
        KeyDown,
        KeyUp,
        MouseMove,
        MouseButton,
        MouseWheel,
        PadAdded,
        PadRemoved,
        PadAxis,
        PadButton,
        VirtualAxis,
        VirtualButton,
        Text,
        FocusLost
    };
    struct Queued {
        Kind kind;
        int64_t key = 0;    // finger key, scancode, button, axis, device or instance id
        bool flag = false;  // down, repeat, finger id given
        int code = 0;
        Vector2 position{0.0f};
        float value = 0.0f;
        uint32_t textBegin = 0, textLength = 0;  // into pendingText_
    };
    void Push(Queued q) { queue_.push_back(q); }
    void Apply(const Queued& q);
    void QueueFinger(const SDL_TouchFingerEvent& f, Kind kind);
    Vector2 FromWindow(int x, int y) const;

    Vector2 screenSize_{1920.0f, 1080.0f};
    std::vector<Queued> queue_;
    std::string pendingText_;
    std::string text_;
    TouchTracker touches_;
    KeyboardState keyboard_;
    MouseState mouse_;
    GamepadSet gamepads_;
    bool sawFinger_ = false;
    bool textInputActive_ = false;
};

}  // namespace engine
