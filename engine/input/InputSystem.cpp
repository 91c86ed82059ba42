#include "engine/input/InputSystem.h"

#include <SDL2/SDL.h>

#include "engine/core/Engine.h"

namespace engine {

namespace {
int FromSdlButton(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        case SDL_BUTTON_X2:
            return 4;
        default:
            return -1;
    }
}

// Keeps finger keys apart per touch device: the device id in the high bits.
int64_t FingerKey(SDL_TouchID device, SDL_FingerID finger) {
    return static_cast<int64_t>((static_cast<uint64_t>(device) << 32) ^ static_cast<uint64_t>(finger));
}
}  // namespace

InputSystem::InputSystem() = default;

InputSystem::~InputSystem() {
    if (textInputActive_) SetTextInputActive(false);
}

InputSystem* InputSystem::Current() { return Engine::Exists() ? Engine::Current().Get<InputSystem>() : nullptr; }

void InputSystem::SetScreenSize(Vector2 size) {
    if (size.x > 0 && size.y > 0) screenSize_ = size;
}

Vector2 InputSystem::FromWindow(int x, int y) const {
    return {static_cast<float>(x), screenSize_.y - static_cast<float>(y)};
}

void InputSystem::QueueFinger(const SDL_TouchFingerEvent& f, Kind kind) {
    if (f.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's copy of the mouse; the mouse is handled as itself
    Queued q{kind};
    q.key = FingerKey(f.touchId, f.fingerId);
    q.position = {f.x * screenSize_.x, (1.0f - f.y) * screenSize_.y};
    Push(q);
}

void InputSystem::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_FINGERDOWN:
            QueueFinger(e.tfinger, Kind::FingerDown);
            break;
        case SDL_FINGERMOTION:
            QueueFinger(e.tfinger, Kind::FingerMove);
            break;
        case SDL_FINGERUP:
            QueueFinger(e.tfinger, Kind::FingerUp);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Queued q{e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp};
            q.key = e.key.keysym.scancode;
            q.flag = e.key.repeat != 0;
            Push(q);
            break;
        }
        case SDL_TEXTINPUT:
            InjectText(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // a finger already reported as a touch
            {
                Queued q{Kind::MouseMove};
                q.position = FromWindow(e.motion.x, e.motion.y);
                Push(q);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            {
                Queued q{Kind::MouseButton};
                q.key = FromSdlButton(e.button.button);
                q.flag = e.type == SDL_MOUSEBUTTONDOWN;
                q.position = FromWindow(e.button.x, e.button.y);
                Push(q);
            }
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            {
                Queued q{Kind::MouseWheel};
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                q.position = {e.wheel.preciseX * flip, e.wheel.preciseY * flip};
                Push(q);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            Push({Kind::PadAdded, e.cdevice.which});
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            Push({Kind::PadRemoved, e.cdevice.which});
            break;
        case SDL_CONTROLLERAXISMOTION: {
            Queued q{Kind::PadAxis, e.caxis.which};
            q.code = e.caxis.axis;
            q.value = e.caxis.value;
            Push(q);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Queued q{Kind::PadButton, e.cbutton.which};
            q.code = e.cbutton.button;
            q.flag = e.type == SDL_CONTROLLERBUTTONDOWN;
            Push(q);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                SetScreenSize({static_cast<float>(e.window.data1), static_cast<float>(e.window.data2)});
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Push({Kind::FocusLost});
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Push({Kind::CancelAll});
            break;
        default:
            break;
    }
}

void InputSystem::InjectTouch(int fingerId, TouchPhase phase, Vector2 position) {
    Kind kind;
    switch (phase) {
        case TouchPhase::Began:
            kind = Kind::FingerDown;
            break;
        case TouchPhase::Moved:
            kind = Kind::FingerMove;
            break;
        case TouchPhase::Ended:
            kind = Kind::FingerUp;
            break;
        case TouchPhase::Canceled:
            kind = Kind::FingerCancel;
            break;
        default:
            return;
    }
    Queued q{kind, fingerId, true};
    q.position = position;
    Push(q);
}

void InputSystem::InjectKey(SDL_Scancode key, bool down) { Push({down ? Kind::KeyDown : Kind::KeyUp, key}); }

void InputSystem::InjectMouseMove(Vector2 position) {
    Queued q{Kind::MouseMove};
    q.position = position;
    Push(q);
}

void InputSystem::InjectMouseButton(int button, bool down) {
    Queued q{Kind::MouseButton, button, down};
    q.position = mouse_.position();
    q.code = 1;  // position: wherever the mouse is when the event is applied
    Push(q);
}

void InputSystem::InjectMouseWheel(Vector2 notches) {
    Queued q{Kind::MouseWheel};
    q.position = notches;
    Push(q);
}

void InputSystem::InjectGamepadAxis(SDL_GameControllerAxis axis, float value) {
    Queued q{Kind::VirtualAxis, axis};
    q.value = value;
    Push(q);
}

void InputSystem::InjectGamepadButton(SDL_GameControllerButton button, bool down) {
    Push({Kind::VirtualButton, button, down});
}

void InputSystem::InjectText(std::string_view utf8) {
    Queued q{Kind::Text};
    q.textBegin = static_cast<uint32_t>(pendingText_.size());
    q.textLength = static_cast<uint32_t>(utf8.size());
    pendingText_.append(utf8);
    Push(q);
}

bool InputSystem::touchSupported() const {
    if (sawFinger_) return true;
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetNumTouchDevices() > 0;
}

void InputSystem::SetTextInputActive(bool active) {
    textInputActive_ = active;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (active)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void InputSystem::Apply(const Queued& q) {
    switch (q.kind) {
        case Kind::FingerDown:
            sawFinger_ = sawFinger_ || !q.flag;
            touches_.Down(q.key, q.flag, q.position);
            break;
        case Kind::FingerMove:
            touches_.Move(q.key, q.position);
            break;
        case Kind::FingerUp:
            touches_.Up(q.key, q.position);
            break;
        case Kind::FingerCancel:
            touches_.Cancel(q.key);
            break;
        case Kind::CancelAll:
            touches_.CancelAll();
            break;
        case Kind::KeyDown:
            keyboard_.Press(static_cast<SDL_Scancode>(q.key), q.flag);
            break;
        case Kind::KeyUp:
            keyboard_.Release(static_cast<SDL_Scancode>(q.key));
            break;
        case Kind::MouseMove:
            mouse_.MoveTo(q.position);
            touches_.MouseMove(q.position);
            break;
        case Kind::MouseButton: {
            const Vector2 at = q.code == 1 ? mouse_.position() : q.position;
            if (at != mouse_.position()) {
                mouse_.MoveTo(at);
                touches_.MouseMove(at);
            }
            mouse_.SetButton(static_cast<int>(q.key), q.flag);
            if (q.key == 0) touches_.MouseButton(q.flag, at);
            break;
        }
        case Kind::MouseWheel:
            mouse_.MarkPresent();
            mouse_.AddWheel(q.position);
            break;
        case Kind::PadAdded:
            gamepads_.Added(static_cast<int>(q.key));
            break;
        case Kind::PadRemoved:
            gamepads_.Removed(static_cast<int32_t>(q.key));
            break;
        case Kind::PadAxis:
            gamepads_.Axis(static_cast<int32_t>(q.key), q.code, static_cast<int16_t>(q.value));
            break;
        case Kind::PadButton:
            gamepads_.Button(static_cast<int32_t>(q.key), q.code, q.flag);
            break;
        case Kind::VirtualAxis:
            gamepads_.InjectAxis(static_cast<int>(q.key), q.value);
            break;
        case Kind::VirtualButton:
            gamepads_.InjectButton(static_cast<int>(q.key), q.flag);
            break;
        case Kind::Text:
            text_.append(pendingText_, q.textBegin, q.textLength);
            break;
        case Kind::FocusLost:
            // Releases that happen while another window has focus never reach us.
            keyboard_.ReleaseAll();
            if (mouse_.Held(0)) touches_.MouseButton(false, mouse_.position());
            mouse_.ReleaseAll();
            break;
    }
}

void InputSystem::Input() {
    keyboard_.BeginFrame();
    mouse_.BeginFrame();
    gamepads_.BeginFrame();
    touches_.BeginFrame();
    text_.clear();
    for (const Queued& q : queue_) Apply(q);
    queue_.clear();
    pendingText_.clear();
    touches_.EndFrame();
}

}  // namespace engine
