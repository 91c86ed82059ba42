#pragma once
// The systems a game test's engine gets: the game's own set-up for an offline host (the app's
// systems in the app's order, minus the window and the network). Fixtures that run game objects
// (physics, animation, sound, touch and the on-screen controls) add them right after making the engine.

#include "game/service/GameSystems.h"

namespace testing_support {

/// The systems a fixture drives directly; the engine owns them all.
using GameSystems = game::GameSystems;

/// Adds input, UI, controls, physics, animation and a closed (silent) audio device to `engine`.
inline GameSystems AddGameSystems(engine::Engine& engine) {
    return game::AddGameSystems(engine, game::GameHost::Offline);
}

}  // namespace testing_support
