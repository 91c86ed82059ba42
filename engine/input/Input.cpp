#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace engine {

namespace {
const InputSystem* Sys() { return InputSystem::Current(); }
const std::string kEmpty;
}  // namespace

int Input::touchCount() { return Sys() ? static_cast<int>(Sys()->touches().size()) : 0; }

Touch Input::GetTouch(int index) {
    if (!Sys() || index < 0 || index >= touchCount()) return {};
    return Sys()->touches()[static_cast<size_t>(index)];
}

bool Input::touchSupported() { return Sys() && Sys()->touchSupported(); }

bool Input::GetKey(SDL_Scancode key) { return Sys() && Sys()->keyboard().Held(key); }
bool Input::GetKeyDown(SDL_Scancode key) { return Sys() && Sys()->keyboard().Down(key); }
bool Input::GetKeyUp(SDL_Scancode key) { return Sys() && Sys()->keyboard().Up(key); }
bool Input::GetKey(SDL_Keycode key) { return GetKey(KeyboardState::FromKeycode(key)); }
bool Input::GetKeyDown(SDL_Keycode key) { return GetKeyDown(KeyboardState::FromKeycode(key)); }
bool Input::GetKeyUp(SDL_Keycode key) { return GetKeyUp(KeyboardState::FromKeycode(key)); }
bool Input::GetKey(std::string_view name) { return GetKey(KeyboardState::FromName(name)); }
bool Input::GetKeyDown(std::string_view name) { return GetKeyDown(KeyboardState::FromName(name)); }
bool Input::GetKeyUp(std::string_view name) { return GetKeyUp(KeyboardState::FromName(name)); }
int Input::GetKeyPressCount(SDL_Scancode key) { return Sys() ? Sys()->keyboard().PressCount(key) : 0; }
const std::string& Input::inputString() { return Sys() ? Sys()->inputString() : kEmpty; }

bool Input::GetMouseButton(int button) { return Sys() && Sys()->mouse().Held(button); }
bool Input::GetMouseButtonDown(int button) { return Sys() && Sys()->mouse().Down(button); }
bool Input::GetMouseButtonUp(int button) { return Sys() && Sys()->mouse().Up(button); }
Vector2 Input::mousePosition() { return Sys() ? Sys()->mouse().position() : Vector2(0.0f); }
Vector2 Input::mouseDelta() { return Sys() ? Sys()->mouse().delta() : Vector2(0.0f); }
Vector2 Input::mouseScrollDelta() { return Sys() ? Sys()->mouse().wheel() : Vector2(0.0f); }
bool Input::mousePresent() { return Sys() && Sys()->mouse().present(); }

int Input::gamepadCount() { return Sys() ? Sys()->gamepads().count() : 0; }
float Input::GetGamepadAxis(SDL_GameControllerAxis axis) { return Sys() ? Sys()->gamepads().GetAxis(axis) : 0.0f; }
bool Input::GetGamepadButton(SDL_GameControllerButton b) { return Sys() && Sys()->gamepads().Held(b); }
bool Input::GetGamepadButtonDown(SDL_GameControllerButton b) { return Sys() && Sys()->gamepads().Down(b); }
bool Input::GetGamepadButtonUp(SDL_GameControllerButton b) { return Sys() && Sys()->gamepads().Up(b); }

Vector2 Input::screenSize() { return Sys() ? Sys()->screenSize() : Vector2(1920.0f, 1080.0f); }

}  // namespace engine
