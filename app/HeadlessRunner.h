#pragma once
// The run without a window: a fixed 1/60 s per frame, no GL, no sound device.

#include <vector>

#include "CommandLine.h"
#include "RunStats.h"
#include "ScriptFile.h"

namespace engine {
class Engine;
class InputSystem;
}  // namespace engine

namespace app {

/// Runs frames until --frames, a quit request, or SIGINT/SIGTERM (which end the run cleanly after
/// the frame, so the quit save still happens). `script` (may be null) is played through `input`.
/// Returns the exit code: 3 when a script step could not be carried out.
int RunHeadless(engine::Engine& engine, const Options& options, RunStats& stats, engine::InputSystem& input,
                std::vector<ScriptStep>* script);

/// Exit code of a run whose script failed.
inline constexpr int kScriptFailedExitCode = 3;

}  // namespace app
