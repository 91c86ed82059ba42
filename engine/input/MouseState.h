#pragma once
// The mouse: position in screen pixels (origin bottom left), buttons, wheel.

#include <array>

#include "engine/core/Math.h"

namespace engine {

/// Buttons are numbered 0 = left, 1 = right, 2 = middle, 3 and 4 = the side buttons.
class MouseState {
public:
    static constexpr int kButtonCount = 5;

    /// Starts a new frame: clears edges, the wheel and the movement of the last frame.
    void BeginFrame();
    void MoveTo(Vector2 position);
    void SetButton(int button, bool down);
    void AddWheel(Vector2 delta) { wheel_ += delta; }
    /// Releases held buttons (focus lost), with up edges.
    void ReleaseAll();

    Vector2 position() const { return position_; }
    /// Movement since the previous frame, pixels.
    Vector2 delta() const { return delta_; }
    /// Wheel notches this frame (y positive away from the user).
    Vector2 wheel() const { return wheel_; }
    bool Held(int button) const { return Valid(button) && held_[button]; }
    bool Down(int button) const { return Valid(button) && down_[button]; }
    bool Up(int button) const { return Valid(button) && up_[button]; }
    /// True once any mouse event has been seen (desktop), never on a touch-only device.
    bool present() const { return present_; }
    void MarkPresent() { present_ = true; }

private:
    static bool Valid(int button) { return button >= 0 && button < kButtonCount; }
    Vector2 position_{0.0f};
    Vector2 delta_{0.0f};
    Vector2 wheel_{0.0f};
    std::array<bool, kButtonCount> held_{}, down_{}, up_{};
    bool present_ = false;
};

}  // namespace engine
