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
#include "game/ui/DailyCheckModel.h"
#include "game/ui/DailyCheckPanel.h"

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

    /// The day's check-in opens by itself once the date is known and covers the screen: waits for it
    /// (at most `frames` frames of 1/60 s) and closes it, as a player would before playing on.
    void CloseTheDailyCheckIn(int frames = 1200) {
        game::DailyCheckModel* model = game::DailyCheckModel::Instance();
        ASSERT_NE(model, nullptr);
        game::DailyCheckPanel* panel = model->GetPanel();
        ASSERT_NE(panel, nullptr);
        for (int i = 0; i < frames && !panel->panelIsOpen; ++i) engine.RunFrames(1, 1.0f / 60);
        ASSERT_TRUE(panel->panelIsOpen) << "the check-in opens at every start";
        panel->OnClickCloseBtnEvent();
        for (int i = 0; i < 60 && panel->gameObject()->activeSelf(); ++i) engine.RunFrames(1, 1.0f / 60);
    }

    engine::ScopedLogCapture log;
    engine::PreferencesStore prefs;
    engine::Engine engine;
    testing_support::GameSystems systems = testing_support::AddGameSystems(engine);
    engine::InputSystem& input = systems.input;
    engine::UiSystem& ui = systems.ui;
    engine::VirtualControlsSystem& controls = systems.controls;
};
