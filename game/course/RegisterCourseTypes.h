#pragma once
// Registration of the course's components.

namespace game {

/// Registers "Water", "AutoDisplayGround", "PumpkinUpDownLevel" and "GradientDoor" with the TypeRegistry. Called once at start-up by the app and by tests;
/// repeating it is harmless.
void RegisterCourseTypes();

}  // namespace game
