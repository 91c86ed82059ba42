#pragma once
// Static front of the input module: what the devices did this frame. Reads neutral values
// (nothing held, no touches) when no InputSystem exists.

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>

#include <string>
#include <string_view>

#include "engine/input/Touch.h"

namespace engine {

class Input {
public:
    // --- touches (the mouse counts as one finger while its left button is held and no finger is down)
    static int touchCount();
    /// Touch `index` in the order the fingers went down; a default touch when out of range.
    static Touch GetTouch(int index);
    static bool touchSupported();

    // --- keys: by scancode (physical key), keycode (what the key types) or SDL key name ("W", "Space")
    static bool GetKey(SDL_Scancode key);
    static bool GetKeyDown(SDL_Scancode key);
    static bool GetKeyUp(SDL_Scancode key);
    static bool GetKey(SDL_Keycode key);
    static bool GetKeyDown(SDL_Keycode key);
    static bool GetKeyUp(SDL_Keycode key);
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    /// Down events of `key` this frame including auto-repeats.
    static int GetKeyPressCount(SDL_Scancode key);
    /// Text typed this frame (UTF-8).
    static const std::string& inputString();

    // --- mouse (0 = left, 1 = right, 2 = middle)
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// Pixels, origin bottom left.
    static Vector2 mousePosition();
    static Vector2 mouseDelta();
    /// Wheel notches this frame.
    static Vector2 mouseScrollDelta();
    static bool mousePresent();

    // --- the first gamepad: sticks -1..1 (up and right positive), triggers 0..1
    static int gamepadCount();
    static float GetGamepadAxis(SDL_GameControllerAxis axis);
    static bool GetGamepadButton(SDL_GameControllerButton button);
    static bool GetGamepadButtonDown(SDL_GameControllerButton button);
    static bool GetGamepadButtonUp(SDL_GameControllerButton button);

    /// The screen in pointer units (pixels); 1920 × 1080 when no InputSystem exists.
    static Vector2 screenSize();
};

}  // namespace engine
