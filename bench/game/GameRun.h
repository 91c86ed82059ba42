#pragma once
// One headless run of the shipped game scene for the whole-game benchmarks: the game's own systems
// in their offline set-up, a fresh save in a scratch folder, a quiet console.

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AllocationCounter.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/components/RenderSystem.h"
#include "game/player/autopilot/Autopilot.h"
#include "game/service/GameSystems.h"

namespace game_bench {

inline constexpr float kFrame = 1.0f / 60;

inline uint64_t Allocations() { return engine::AllocationCounter::Count() + engine::PhysicsWorld::BulletAllocationCount(); }

/// One headless run of the game scene with a fresh save in a scratch folder; the console stays
/// quiet so that the benchmark's own table is readable.
class GameRun {
public:
    GameRun() {
        game::RegisterGameTypes();
        engine::Debug::SetConsoleEnabled(false);
        dir_ = std::filesystem::temp_directory_path() / ("bench_game_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        prefs_.Open((dir_ / "prefs.sqlite").string());
        engine::PlayerPrefs::Install(&prefs_);
        game::AddGameSystems(engine_, game::GameHost::Offline);
        // Headless, the render system still simulates particles, as the headless app's does.
        engine_.Add<engine::RenderSystem>(nullptr, nullptr);
        std::vector<std::string> scenes;
        game::ReadBuildList(scenes);
        engine_.SetBuildList(scenes);
        engine_.SetSceneFileLoader(engine::LoadBuildScene);
    }
    ~GameRun() {
        engine_.Shutdown();
        engine::PlayerPrefs::Install(nullptr);
        engine::Resources::UnloadUnusedAssets();
        engine::Debug::SetConsoleEnabled(true);
        std::filesystem::remove_all(dir_);
    }
    bool Start(bool autopilot) {
        if (!engine_.LoadSceneNow(1)) return false;
        game::SetAutopilotEnabled(autopilot);
        return true;
    }
    engine::Engine& engine() { return engine_; }
    engine::PreferencesStore& prefs() { return prefs_; }

private:
    std::filesystem::path dir_;
    engine::PreferencesStore prefs_;
    engine::Engine engine_;
};

}  // namespace game_bench
