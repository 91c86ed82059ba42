#include "GameApp.h"

#include <fmt/format.h>

#include <cstdio>
#include <fstream>

#include "RegisterAllTypes.h"
#include "RunStats.h"
#include "WindowRunner.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/controls/VirtualControlsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/WebClient.h"
#include "engine/render/components/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/player/autopilot/Autopilot.h"

namespace app {
namespace {

/// Reads assets/Scenes/BuildList.json: {"scenes": ["Scenes/Start", "Scenes/Game"]}.
bool ReadBuildList(std::vector<std::string>& scenes) {
    const std::string path = engine::Resources::assetRoot() + "/Scenes/BuildList.json";
    std::ifstream in(path);
    engine::Json doc = engine::Json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        engine::Debug::LogError("{0}: expected {\"scenes\": [\"Scenes/...\"]}", path);
        return false;
    }
    for (const auto& s : doc["scenes"]) {
        if (!s.is_string()) {
            engine::Debug::LogError("{0}: scene entries are paths", path);
            return false;
        }
        scenes.push_back(s.get<std::string>());
    }
    return !scenes.empty();
}

int RunHeadless(engine::Engine& engine, const Options& options, RunStats& stats) {
    constexpr float kFrameSeconds = 1.0f / 60.0f;
    for (int i = 0; options.frames < 0 || i < options.frames; ++i) {
        engine.Frame(kFrameSeconds);
        stats.FrameDone(engine::Time::timeAsDouble());
        if (engine.quitRequested()) break;
    }
    return 0;
}

}  // namespace

int RunGame(const Options& options) {
    engine::Engine engine;
    if (options.seed) engine::Random::InitState(*options.seed);
    RegisterAllTypes();
    std::vector<std::string> scenes;
    if (!ReadBuildList(scenes)) return 1;
    engine.SetBuildList(scenes);
    engine.SetSceneFileLoader(engine::LoadBuildScene);

    // The save lives in the per-user data folder (or --data-dir); a bad file never stops the game.
    engine::Paths::SetIdentity("ObstacleRun", "ObstacleRun");
    if (!options.dataDir.empty()) engine::Paths::SetDataDirOverride(options.dataDir);
    engine::PreferencesStore preferences;
    preferences.Open(engine::Paths::PreferencesFile());
    engine::PlayerPrefs::Install(&preferences);
    struct Unwire {
        engine::Engine& engine;
        ~Unwire() {
            engine.Shutdown();  // last saves reach the store before it closes
            engine::PlayerPrefs::Install(nullptr);
        }
    } unwire{engine};

    // The engine owns these and tears them down last added first (engine/core/README.md).
    // Devices, then UI events, then the named controls the game reads: this order every frame.
    auto& input = engine.Add<engine::InputSystem>();
    auto& ui = engine.Add<engine::UiSystem>();
    engine.Add<engine::VirtualControlsSystem>();
    engine.Add<engine::PhysicsWorld>();
    engine.Add<engine::AnimationSystem>();
    // Headless runs never touch a sound device; the silent device still times clips.
    auto& audio = engine.Add<engine::AudioDevice>();
    if (!options.headless) audio.Open();
    engine.Add<engine::WebClient>();

    game::SetAutopilotEnabled(options.autopilot);

    RunStats stats;
    stats.Begin();
    if (!engine.LoadSceneNow(options.scene)) return 1;
    int code = 0;
    if (options.headless) {
        if (!options.screenshot.empty())
            engine::Debug::LogWarning("--screenshot needs a window; headless runs draw nothing");
        // Headless runs keep camera math and particles but draw nothing.
        engine.Add<engine::RenderSystem>(nullptr, nullptr);
        code = RunHeadless(engine, options, stats);
    } else {
        code = RunWindowed(engine, options, stats, input, ui);
    }
    engine.Shutdown();  // while input, UI and the store still exist
    if (options.stats) std::printf("%s\n", stats.Line().c_str());
    return code;
}

}  // namespace app
