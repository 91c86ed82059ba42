#include "engine/input/MouseState.h"

namespace engine {

void MouseState::BeginFrame() {
    down_.fill(false);
    up_.fill(false);
    wheel_ = Vector2(0.0f);
    delta_ = Vector2(0.0f);
}

void MouseState::MoveTo(Vector2 position) {
    delta_ += position - position_;
    position_ = position;
    present_ = true;
}

void MouseState::SetButton(int button, bool down) {
    if (!Valid(button)) return;
    present_ = true;
    if (down && !held_[button]) down_[button] = true;
    if (!down && held_[button]) up_[button] = true;
    held_[button] = down;
}

void MouseState::ReleaseAll() {
    for (int i = 0; i < kButtonCount; ++i) SetButton(i, false);
}

}  // namespace engine
