#pragma once
// Keys held, pressed and released this frame, by SDL scancode (the physical key).

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <string_view>

namespace engine {

/// Frame-based key state. Edges (down/up) last one frame; a key pressed and released within one
/// frame reports both edges and is not held afterwards.
class KeyboardState {
public:
    /// Starts a new frame: clears this frame's edges and press counts.
    void BeginFrame();
    /// A key-down event; `repeat` marks the keyboard's auto-repeat (no new edge, but a press count).
    void Press(SDL_Scancode key, bool repeat);
    void Release(SDL_Scancode key);
    /// Releases every held key (window focus lost), with up edges.
    void ReleaseAll();

    bool Held(SDL_Scancode key) const { return Valid(key) && held_[key]; }
    bool Down(SDL_Scancode key) const { return Valid(key) && down_[key]; }
    bool Up(SDL_Scancode key) const { return Valid(key) && up_[key]; }
    /// Down events this frame including auto-repeats (text editing: held Backspace deletes repeatedly).
    int PressCount(SDL_Scancode key) const { return Valid(key) ? pressCount_[key] : 0; }

    /// The scancode SDL names `name` ("W", "Space", "Left", "Return"); SDL_SCANCODE_UNKNOWN when none.
    static SDL_Scancode FromName(std::string_view name);
    /// The key that types `key` on the current layout (US layout when SDL's video is not running).
    static SDL_Scancode FromKeycode(SDL_Keycode key);

private:
    static bool Valid(SDL_Scancode key) { return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES; }
    std::bitset<SDL_NUM_SCANCODES> held_, down_, up_;
    std::array<uint8_t, SDL_NUM_SCANCODES> pressCount_{};
};

}  // namespace engine
