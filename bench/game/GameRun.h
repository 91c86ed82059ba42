#pragma once
// One headless run of the shipped game scene for the whole-game benchmarks: the systems the app
// adds, a fresh save in a scratch folder, a quiet console.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "AllocationCounter.h"
#include "RegisterAllTypes.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/audio/AudioDevice.h"
#include "engine/controls/VirtualControlsSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/components/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/player/autopilot/Autopilot.h"

namespace game_bench {

inline constexpr float kFrame = 1.0f / 60;

inline uint64_t Allocations() { return bench::AllocationCounter::Count() + engine::PhysicsWorld::BulletAllocationCount(); }

inline std::vector<std::string> BuildList() {
    std::ifstream in(engine::Resources::assetRoot() + "/Scenes/BuildList.json");
    engine::Json doc = engine::Json::parse(in, nullptr, false);
    std::vector<std::string> scenes;
    if (doc.is_object() && doc.contains("scenes"))
        for (const auto& s : doc["scenes"]) scenes.push_back(s.get<std::string>());
    return scenes;
}

/// One headless run of the game scene with a fresh save in a scratch folder; the console stays
/// quiet so that the benchmark's own table is readable.
class GameRun {
public:
    GameRun() {
        app::RegisterAllTypes();
        engine::Debug::SetConsoleEnabled(false);
        dir_ = std::filesystem::temp_directory_path() / ("bench_game_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        prefs_.Open((dir_ / "prefs.sqlite").string());
        engine::PlayerPrefs::Install(&prefs_);
        // The systems the app adds, in its order (app/GameApp.cpp).
        engine_.Add<engine::InputSystem>();
        engine_.Add<engine::UiSystem>();
        engine_.Add<engine::VirtualControlsSystem>();
        engine_.Add<engine::PhysicsWorld>();
        engine_.Add<engine::AnimationSystem>();
        engine_.Add<engine::AudioDevice>();
        engine_.Add<engine::RenderSystem>(nullptr, nullptr);
        engine_.SetBuildList(BuildList());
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
