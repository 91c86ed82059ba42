#include "engine/input/KeyboardState.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine {

void KeyboardState::BeginFrame() {
    down_.reset();
    up_.reset();
    pressCount_.fill(0);
}

void KeyboardState::Press(SDL_Scancode key, bool repeat) {
    if (!Valid(key)) return;
    if (pressCount_[key] < 255) ++pressCount_[key];
    if (repeat && held_[key]) return;
    if (!held_[key]) down_[key] = true;
    held_[key] = true;
}

void KeyboardState::Release(SDL_Scancode key) {
    if (!Valid(key) || !held_[key]) return;
    held_[key] = false;
    up_[key] = true;
}

void KeyboardState::ReleaseAll() {
    up_ |= held_;
    held_.reset();
}

SDL_Scancode KeyboardState::FromName(std::string_view name) {
    // SDL wants a terminated string; key names are short.
    char buffer[64];
    if (name.empty() || name.size() >= sizeof(buffer)) return SDL_SCANCODE_UNKNOWN;
    std::copy(name.begin(), name.end(), buffer);
    buffer[name.size()] = '\0';
    return SDL_GetScancodeFromName(buffer);
}

SDL_Scancode KeyboardState::FromKeycode(SDL_Keycode key) {
    // SDL's key map is filled by its video subsystem; headless runs fall back to the US layout.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return SDL_GetScancodeFromKey(key);
    if ((key & SDLK_SCANCODE_MASK) != 0) {
        const int code = key & ~SDLK_SCANCODE_MASK;
        return code > 0 && code < SDL_NUM_SCANCODES ? static_cast<SDL_Scancode>(code) : SDL_SCANCODE_UNKNOWN;
    }
    if (key >= 'a' && key <= 'z') return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (key - 'a'));
    if (key >= '1' && key <= '9') return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (key - '1'));
    switch (key) {
        case '0':
            return SDL_SCANCODE_0;
        case ' ':
            return SDL_SCANCODE_SPACE;
        case '\r':
            return SDL_SCANCODE_RETURN;
        case '\x1B':
            return SDL_SCANCODE_ESCAPE;
        case '\b':
            return SDL_SCANCODE_BACKSPACE;
        case '\t':
            return SDL_SCANCODE_TAB;
        case '-':
            return SDL_SCANCODE_MINUS;
        case '=':
            return SDL_SCANCODE_EQUALS;
        case ',':
            return SDL_SCANCODE_COMMA;
        case '.':
            return SDL_SCANCODE_PERIOD;
        case '/':
            return SDL_SCANCODE_SLASH;
        case ';':
            return SDL_SCANCODE_SEMICOLON;
        case '\'':
            return SDL_SCANCODE_APOSTROPHE;
        case '[':
            return SDL_SCANCODE_LEFTBRACKET;
        case ']':
            return SDL_SCANCODE_RIGHTBRACKET;
        case '\\':
            return SDL_SCANCODE_BACKSLASH;
        case '`':
            return SDL_SCANCODE_GRAVE;
        case 0x7F:
            return SDL_SCANCODE_DELETE;
        default:
            return SDL_SCANCODE_UNKNOWN;
    }
}

}  // namespace engine
