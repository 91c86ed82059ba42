#pragma once
// The shipped game's engine as the app wires it, for scenario tests that load the real scenes: the
// game's types, the build list, an in-memory save, the app's systems and a log capture. A scenario
// fixture derives from it, loads scene 1 and plays.

#include <gtest/gtest.h>

#include "EngineSystems.h"
#include "RegisterAllTypes.h"
#include "ShippedScenes.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferencesStore.h"

class ShippedGameScene : public ::testing::Test {
protected:
    /// `screen`: the pointer and layout size the fixture's touches are given in.
    explicit ShippedGameScene(engine::Vector2 screen) {
        app::RegisterAllTypes();
        engine::Resources::UnloadUnusedAssets();
        engine::PlayerPrefs::Install(&prefs);
        input.SetScreenSize(screen);
        engine.SetBuildList(ReadBuildList());
        engine.SetSceneFileLoader(engine::LoadBuildScene);
    }
    ~ShippedGameScene() override {
        engine.Shutdown();  // while the save store still exists
        engine::PlayerPrefs::Install(nullptr);
        engine::Resources::UnloadUnusedAssets();
    }

    engine::ScopedLogCapture log;
    engine::PreferencesStore prefs;
    engine::Engine engine;
    testing_support::GameSystems systems = testing_support::AddGameSystems(engine);
    engine::InputSystem& input = systems.input;
    engine::UiSystem& ui = systems.ui;
    engine::VirtualControlsSystem& controls = systems.controls;
};
