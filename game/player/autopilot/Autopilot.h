#pragma once
// The switch the app's --autopilot flag turns: the character then runs the course by itself.

namespace game {

/// On: puts one AutopilotDriver on a root object "Autopilot" that survives scene loads, so it
/// drives every scene of the run; off: removes it (at the end of the frame). Needs a live Engine
/// (logs an error and does nothing without one). Enabling twice keeps one driver.
void SetAutopilotEnabled(bool enabled);
/// True while a driver is live and not being removed.
bool IsAutopilotEnabled();

}  // namespace game
