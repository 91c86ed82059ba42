#pragma once
// The --script file: one timed player step per line, `#` starts a comment.
//
//   wait N                  let N frames pass
//   wait-for NAME [N]       until the UI object NAME is visible and interactable (at most N frames, default 1200)
//   click NAME              touch down and up at the centre of the visible UI object NAME ("Panel/Button" paths too)
//   click? NAME             the same when NAME is visible and interactable, nothing otherwise
//   click-text TEXT         the same on the visible, interactable element whose label reads exactly TEXT
//   tap X Y                 a touch at X, Y of the 1920 × 1080 reference canvas (origin top-left)
//   tap-world NAME          a touch where the named world object appears through the main camera
//   stick X Y N             hold the movement stick at X, Y (−1…1) for N frames
//   look DX N               drag a finger DX reference pixels across the camera's touch pad in N frames
//   key NAME down|up|press  a keyboard key by SDL name (Space, W, Escape)
//   screenshot FILE         a PNG of this frame (window runs)
//   quit                    end the run after this frame

#include <SDL2/SDL_scancode.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ScriptStep {
    enum class Kind { Wait, WaitFor, Click, ClickIfShown, ClickText, Tap, TapWorld, Stick, Look, Key, Screenshot, Quit };
    enum class KeyAction { Down, Up, Press };

    Kind kind = Kind::Wait;
    int line = 0;
    /// Object name or path, label text, or screenshot file.
    std::string target;
    /// wait, wait-for's limit, stick's and look's duration.
    int frames = 0;
    /// tap: reference-canvas pixels; stick: deflection; look: x is the drag's length in pixels.
    float x = 0, y = 0;
    SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
    KeyAction keyAction = KeyAction::Press;
};

/// Frames wait-for waits when no limit is given.
inline constexpr int kDefaultWaitForFrames = 1200;

/// Parses a whole script. On the first bad line returns nothing and sets `error` to
/// "script:LINE: <why>".
std::optional<std::vector<ScriptStep>> ParseScript(std::string_view text, std::string& error);
/// Reads and parses the file at `path`; a file that cannot be read is an error too.
std::optional<std::vector<ScriptStep>> LoadScript(const std::string& path, std::string& error);

}  // namespace app
