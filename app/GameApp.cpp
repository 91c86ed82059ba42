#include "GameApp.h"

#include <fmt/format.h>

#include <cstdio>
#include <optional>
#include <vector>

#include "HeadlessRunner.h"
#include "RegisterAllTypes.h"
#include "RunStats.h"
#include "ScriptFile.h"
#include "WindowRunner.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/UserSettings.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/core/TimeManager.h"
#include "game/service/GameManager.h"
#include "game/player/autopilot/Autopilot.h"
#include "game/service/GameSystems.h"

namespace app {
namespace {

/// Two games on one save would each overwrite the other's progress: the second one refuses.
/// Returns false (after telling why) when the folder is taken.
bool LockSaveFolder(engine::FolderLock& lock) {
    const std::filesystem::path folder = engine::Paths::DataDir();
    if (folder.empty()) return true;  // no folder: the store runs in memory and overwrites nothing
    std::string error;
    switch (lock.Acquire(folder, error)) {
        case engine::FolderLock::Result::Acquired:
            return true;
        case engine::FolderLock::Result::HeldElsewhere:
            std::fprintf(stderr,
                         "error: the save in %s is in use by another running game; close it first, or start this "
                         "one with another --data-dir\n",
                         folder.string().c_str());
            return false;
        case engine::FolderLock::Result::Failed:
            engine::Debug::LogWarning("the save folder {0} cannot be locked ({1})", folder.string(), error);
            return true;
    }
    return true;
}

/// Values of the settings file that the build settings leave open to players and testers.
void ApplyUserSettings(const engine::UserSettings& settings) {
    if (settings.Has("networkTimeUrl")) {
        const std::string address = settings.GetString("networkTimeUrl", game::TimeManager::RequestAddress());
        if (game::TimeManager::IsHttpsAddress(address))
            game::TimeManager::SetRequestAddress(address);
        else
            engine::Debug::LogWarning("settings: \"networkTimeUrl\" must be an https:// address; keeping {0}",
                                      game::TimeManager::RequestAddress());
    }
    // Eggs in a new player's bag: harmless to an existing save, and what lets a script (or a
    // tester) begin at an incubation machine in any build.
    if (settings.Has("testStarterEggs")) game::GameManager::SetStarterEggsForTests(settings.GetIntList("testStarterEggs"));
    // Skipping ahead in time would let a player hatch any egg at once: test builds only.
    if (settings.Has("testClockOffsetSeconds")) {
#if defined(GAME_TEST_SETTINGS)
        const double seconds = settings.GetNumber("testClockOffsetSeconds", 0);
        game::TimeManager::SetClockOffsetForTests(seconds);
        engine::Debug::LogWarning("settings: the clock runs {0} s ahead (testClockOffsetSeconds)", seconds);
#else
        engine::Debug::LogWarning("settings: \"testClockOffsetSeconds\" works only in test builds; ignored");
#endif
    }
}

/// A landscape phone's notch or camera hole and its rounded corners, in screen pixels kept clear at
/// the left and right edges ("safeAreaInset"; SDL 2 does not report a display's cut-out).
engine::ScreenInsets SafeAreaFromSettings(const engine::UserSettings& settings) {
    const double inset = settings.GetNumber("safeAreaInset", 0.0);
    if (!(inset >= 0.0 && inset <= 1000.0)) {
        engine::Debug::LogWarning("settings: \"safeAreaInset\" must be 0..1000 pixels; using none");
        return {};
    }
    const float side = static_cast<float>(inset);
    return {side, side, 0.0f, 0.0f};
}

}  // namespace

int RunGame(const Options& options) {
    std::optional<std::vector<ScriptStep>> script;
    if (!options.script.empty()) {
        std::string error;
        script = LoadScript(options.script, error);
        if (!script) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }
    if (!options.screenshot.empty() && options.frames < 0)
        std::fprintf(stderr, "warning: --screenshot is taken after the last of --frames N; without it none is taken\n");

    if (!options.headless && !HaveDisplay()) return 1;

    engine::Engine engine;
    const uint64_t seed = RunSeed(options);
    engine::Random::InitState(seed);
    if (!options.seed) engine::Debug::Log("random seed {0} (--seed {0} plays this run's draws again)", seed);
    RegisterAllTypes();
    std::vector<std::string> scenes;
    if (!game::ReadBuildList(scenes)) return 1;
    engine.SetBuildList(scenes);
    engine.SetSceneFileLoader(engine::LoadBuildScene);

    engine::Paths::SetIdentity("ObstacleRun", "ObstacleRun");
    if (!options.dataDir.empty()) engine::Paths::SetDataDirOverride(options.dataDir);
    engine::FolderLock saveLock;
    if (!LockSaveFolder(saveLock)) return 1;

    auto& settings = engine.Add<engine::UserSettings>();
    settings.LoadFile(engine::UserSettings::DefaultFile());
    ApplyUserSettings(settings);

    // The save lives in the per-user data folder (or --data-dir); a bad file never stops the game.
    engine::PreferencesStore preferences;
    preferences.Open(engine::Paths::PreferencesFile());
    engine::PlayerPrefs::Install(&preferences);
    struct Unwire {
        engine::Engine& engine;
        ~Unwire() {
            engine.Shutdown();  // last saves reach the store before it closes
            engine::PlayerPrefs::Install(nullptr);
            game::TimeManager::ResetRequestSettings();
            game::GameManager::SetStarterEggsForTests({});
        }
    } unwire{engine};

    // The engine owns these and tears them down last added first (engine/core/README.md).
    const game::GameSystems systems =
        game::AddGameSystems(engine, options.headless ? game::GameHost::Headless : game::GameHost::Window);
    engine::InputSystem& input = systems.input;
    engine::UiSystem& ui = systems.ui;
    ui.SetSafeAreaInsets(SafeAreaFromSettings(settings));

    game::SetAutopilotEnabled(options.autopilot);

    RunStats stats;
    stats.Begin();
    if (options.headless) {
        // The UI is laid out, hit and projected for a virtual screen, so taps land as in a window.
        const engine::Vector2 screen(static_cast<float>(ScreenWidth(options)), static_cast<float>(ScreenHeight(options)));
        input.SetScreenSize(screen);
        engine::Camera::SetScreenSize(screen);
    }
    if (!engine.LoadSceneNow(options.scene)) return 1;
    std::vector<ScriptStep>* steps = script ? &*script : nullptr;
    const int code = options.headless ? RunHeadless(engine, options, stats, input, steps)
                                      : RunWindowed(engine, options, stats, input, ui, steps);
    engine.Shutdown();  // while input, UI and the store still exist
    if (options.stats) std::printf("%s\n", stats.Line().c_str());
    return code;
}

}  // namespace app
