#pragma once
// The desktop run: an SDL window with a GL context, window keys (F11, F12), real or fixed frame steps.

#include <vector>

#include "CommandLine.h"
#include "RunStats.h"
#include "ScriptFile.h"

namespace engine {
class Engine;
class InputSystem;
class UiSystem;
}  // namespace engine

namespace app {

/// Without a display SDL falls back to drivers that show nothing; a game nobody can see is no use,
/// so this says so on stderr (pointing at --headless) and returns false, unless such a driver was
/// asked for by name in SDL_VIDEODRIVER.
bool HaveDisplay();

/// Runs frames in a window until the window closes, the game quits or --frames is reached.
/// Every SDL event goes to `input`; the UI's draw list is drawn over the scene; `script` (may be
/// null) is played through `input`. Frames step a fixed 1/60 s with --frames or --script (unless
/// --realtime), else the wall clock. Returns the exit code: 1 when no window can be opened or a
/// --screenshot could not be written, 3 when a script step could not be carried out.
int RunWindowed(engine::Engine& engine, const Options& options, RunStats& stats, engine::InputSystem& input,
                engine::UiSystem& ui, std::vector<ScriptStep>* script);

}  // namespace app
