#pragma once
// The one wiring of the engine systems and type registrations the game runs on, shared by every
// host: the app (window or headless), the tests and the benchmarks.

#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioDevice.h"
#include "engine/controls/VirtualControlsSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"

namespace game {

/// Who runs the game; decides the systems that reach outside the process.
enum class GameHost {
    Window,    ///< the app with a window: sound device opened, network client added
    Headless,  ///< the app without a window: silent sound device (still times clips), network client added
    Offline,   ///< tests and benchmarks: silent sound device, no network client
};

/// The systems a host drives directly; the engine owns them all.
struct GameSystems {
    engine::InputSystem& input;
    engine::UiSystem& ui;
    engine::VirtualControlsSystem& controls;
    engine::PhysicsWorld& physics;
    engine::AudioDevice& audio;
};

/// Adds, in the order they run every frame, input, UI events, the on-screen controls, physics,
/// animation, the sound device and (Window, Headless) the network client to `engine`. Call once,
/// right after making the engine; it tears them down last added first.
GameSystems AddGameSystems(engine::Engine& engine, GameHost host);

/// Registers every engine and game component, asset and data type the shipped scenes and prefabs
/// name. Once before the first scene loads; calling it again is harmless.
void RegisterGameTypes();

/// Reads the build list, assets/Scenes/BuildList.json ({"scenes": ["Scenes/Start", "Scenes/Game"]}),
/// into `scenes`. False, with an error line naming the file, when it is missing or malformed.
bool ReadBuildList(std::vector<std::string>& scenes);

}  // namespace game
