#pragma once
// The desktop run: an SDL window with a GL context, real frame times, window keys (F11, F12).

#include "CommandLine.h"
#include "RunStats.h"

namespace engine {
class Engine;
class InputSystem;
class UiSystem;
}  // namespace engine

namespace app {

/// Runs frames in a window until the window closes, the game quits or --frames is reached.
/// Every SDL event goes to `input`; the UI's draw list is drawn over the scene. Returns the exit
/// code; 1 when no window can be opened.
int RunWindowed(engine::Engine& engine, const Options& options, RunStats& stats, engine::InputSystem& input,
                engine::UiSystem& ui);

}  // namespace app
