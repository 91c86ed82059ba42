#pragma once
// Wires the engine modules, the SDK stand-ins and the game together and runs the loop.

#include "CommandLine.h"

namespace app {

/// Runs the game as `options` say; returns the process exit code.
int RunGame(const Options& options);

}  // namespace app
