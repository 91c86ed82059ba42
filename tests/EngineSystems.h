#pragma once
// The systems a game test's engine gets: the set the app adds, in the app's order
// (app/GameApp.cpp), minus the window and the network. Fixtures that run game objects (physics,
// animation, sound, touch and the on-screen controls) add them right after making the engine.

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioDevice.h"
#include "engine/controls/VirtualControlsSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"

namespace testing_support {

/// The systems a fixture drives directly; the engine owns them all.
struct GameSystems {
    engine::InputSystem& input;
    engine::UiSystem& ui;
    engine::VirtualControlsSystem& controls;
    engine::PhysicsWorld& physics;
    engine::AudioDevice& audio;
};

/// Adds input, UI, controls, physics, animation and a closed (silent) audio device to `engine`.
inline GameSystems AddGameSystems(engine::Engine& engine) {
    auto& input = engine.Add<engine::InputSystem>();
    auto& ui = engine.Add<engine::UiSystem>();
    auto& controls = engine.Add<engine::VirtualControlsSystem>();
    auto& physics = engine.Add<engine::PhysicsWorld>();
    engine.Add<engine::AnimationSystem>();
    auto& audio = engine.Add<engine::AudioDevice>();
    return {input, ui, controls, physics, audio};
}

}  // namespace testing_support
