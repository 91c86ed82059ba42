#pragma once
// Registration of the course's components.

namespace game {

/// Registers the course components ("Water", the hazards, "Boat", the timed platforms, "GradientDoor") with the TypeRegistry. Called once at start-up by the
/// app and by tests; repeating it is harmless.
void RegisterCourseTypes();

}  // namespace game
