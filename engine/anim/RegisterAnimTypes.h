#pragma once
// Registration of the animation module's components and data assets.

namespace engine {

/// Registers "Animator" and "Animation" (components) and "AnimatorController" and "AnimationClip"
/// (data assets) with the TypeRegistry. Called once at start-up by the app and by tests; repeating it is harmless.
void RegisterAnimTypes();

}  // namespace engine
