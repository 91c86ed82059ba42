#pragma once
// A headless game-state scene: GameDefine, TimeManager and GameManager on the shipped records and
// tables, a private preferences store, and a device clock frozen at 2026-03-04 13:06:07 in UTC+8.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "EngineSystems.h"
#include "FrozenDeviceClock.h"
#include "engine/assets/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/components/RegisterRenderTypes.h"
#include "game/core/GameDefine.h"
#include "game/core/RegisterGameCoreTypes.h"
#include "game/core/TimeManager.h"
#include "game/state/GameDataJson.h"
#include "game/service/GameManager.h"
#include "game/service/RegisterGameStateTypes.h"
#include "game/state/RegisterStateDataTypes.h"

namespace gamestate_test {

/// Runs `action` in its Update, in the middle of a frame, as a store button or a machine would.
struct FrameAction : engine::Behaviour {
    std::function<void()> action;
    void Update() override {
        if (action) std::exchange(action, nullptr)();
    }
};

class GameManagerFixture : public ::testing::Test {
protected:
    GameManagerFixture() {
        engine::RegisterAssetLoaders();
        engine::RegisterRenderTypes();
        game::RegisterStateDataTypes();
        game::RegisterGameCoreTypes();
        game::RegisterGameStateTypes();
        // A run shares the starting record's bag entries (Clone); every test starts from the files.
        engine::Resources::UnloadUnusedAssets();
        engine::PlayerPrefs::Install(&prefs);
        define = engine::GameObject::Create("GameDefine")->AddComponent<game::GameDefine>();
        define->saveTimer = 10;
        engine::GameObject::Create("TimeManager")->AddComponent<game::TimeManager>();
        action = engine::GameObject::Create("Action")->AddComponent<FrameAction>();
    }

    ~GameManagerFixture() override {
        engine.Shutdown();  // pending saves reach this test's store
        engine::PlayerPrefs::Install(nullptr);
        engine::Resources::UnloadUnusedAssets();
    }

    /// Adds the service and runs its first frame (start-up and the rollover with the frozen clock).
    game::GameManager* StartManager(float frameSeconds = 1.0f / 60) {
        manager = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
        engine.Frame(frameSeconds);
        return manager;
    }

    /// A save text made from the shipped starting record after `edit`.
    static std::string SaveTextOf(const std::function<void(game::GameData&)>& edit) {
        auto start = engine::Resources::Load<game::GameData>("GameData/InitData");
        EXPECT_NE(start, nullptr);
        std::shared_ptr<game::GameData> data = start->Clone();
        edit(*data);
        return game::GameDataJson::ToJsonText(*data);
    }

    std::string StoredText() const { return prefs.GetString("GameData"); }

    /// The stored save read back into a fresh record.
    game::GameData StoredRecord() const {
        game::GameData record;
        std::vector<std::string> problems;
        EXPECT_TRUE(game::GameDataJson::FromJsonText(StoredText(), record, problems));
        return record;
    }

    testing_support::FrozenDeviceClock deviceClock;  // first in, last out: every other member sees it
    engine::ScopedLogCapture log;
    engine::PreferencesStore prefs;
    engine::Engine engine;
    testing_support::GameSystems systems = testing_support::AddGameSystems(engine);
    game::GameDefine* define = nullptr;
    FrameAction* action = nullptr;
    game::GameManager* manager = nullptr;
};

}  // namespace gamestate_test
