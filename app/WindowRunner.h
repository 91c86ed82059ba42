#pragma once
// The desktop run: an SDL window with a GL context, real frame times, window keys (F11, F12).

#include <functional>

#include "CommandLine.h"
#include "RunStats.h"

union SDL_Event;

namespace engine {
class Engine;
}

namespace app {

/// Runs frames in a window until the window closes, the game quits or --frames is reached.
/// `onEvent` sees every SDL event first (the input system). Returns the exit code; 1 when no
/// window can be opened.
int RunWindowed(engine::Engine& engine, const Options& options, RunStats& stats,
                const std::function<void(const SDL_Event&)>& onEvent);

}  // namespace app
