#include "WindowRunner.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "HeadlessRunner.h"
#include "ScriptPlayer.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Paths.h"
#include "engine/platform/UserSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/render/components/RenderSystem.h"
#include "engine/ui/UiSystem.h"

namespace app {
namespace {

std::string ScreenshotPath() {
    auto dir = engine::Paths::DataDir();
    if (dir.empty()) return {};
    auto stamp = std::chrono::system_clock::now().time_since_epoch();
    return (dir / ("screenshot-" +
                   std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(stamp).count()) + ".png"))
        .string();
}

// Keys that belong to the window, not the game.
void HandleWindowKeys(const SDL_Event& e, engine::Window& window, engine::RenderSystem& render) {
    if (e.type != SDL_KEYDOWN || e.key.repeat) return;
    if (e.key.keysym.sym == SDLK_F11) window.ToggleFullscreen();
    if (e.key.keysym.sym == SDLK_F12) {
        std::string path = ScreenshotPath();
        if (path.empty()) return;
        render.RequestScreenshot(path);
        engine::Debug::Log("screenshot: {0}", path);
    }
}

}  // namespace

bool HaveDisplay() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "error: no display (%s); set DISPLAY, or run with --headless\n", SDL_GetError());
        return false;
    }
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool invisible = driver == "offscreen" || driver == "dummy" || driver == "evdev";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (invisible && !(asked && driver == asked)) {
        std::fprintf(stderr, "error: no display to open a window on (SDL found only its '%s' driver); set DISPLAY, "
                             "or run with --headless\n",
                     std::string(driver).c_str());
        return false;
    }
    return true;
}

int RunWindowed(engine::Engine& engine, const Options& options, RunStats& stats, engine::InputSystem& input,
                engine::UiSystem& ui, std::vector<ScriptStep>* script) {
    engine::WindowSettings settings;
    settings.title = "Obstacle Run";
    settings.width = ScreenWidth(options);
    settings.height = ScreenHeight(options);
    settings.fullscreen = !options.windowed;
    // Without a size of its own, full screen is the desktop's size.
    settings.fullscreenUsesDesktopSize = options.width <= 0 || options.height <= 0;
    const auto* userSettings = engine.Get<engine::UserSettings>();
#if !defined(__ANDROID__)
    settings.gles = options.gles || (userSettings && userSettings->GetBool("gles", false));
#endif
    auto window = engine::Window::Create(settings);
    if (!window) return 1;
    engine::Renderer renderer;
    if (!renderer.Initialize()) return 1;
    if (userSettings) {
        const auto machine = engine::MachineProfile::Detect(window->glRenderer());
        std::string preset;
        renderer.SetQuality(engine::GraphicsQuality::FromSettings(*userSettings, machine, &preset));
        engine::Debug::Log("Renderer: graphics quality: {0} ({1}): {2}", preset,
                           std::string(machine.softwareRenderer ? "software GL" : "hardware GL") + " on " +
                               std::to_string(machine.cpus) + " CPUs",
                           renderer.quality().Describe());
    }
    auto& render = engine.Add<engine::RenderSystem>(window.get(), &renderer);
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    input.SetScreenSize(engine::Vector2(window->Size()));
    ui.SetDrawingEnabled(true);
    render.SetOverlay(&ui.drawList());
    std::optional<ScriptPlayer> player;
    if (script) player.emplace(std::move(*script), input, &render);

    // Scripted and screenshot runs must land on the same game moment on every machine.
    const bool fixedStep = FixedStepWindow(options);
    constexpr float kFixedFrame = 1.0f / 60.0f;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            input.HandleEvent(e);
            window->HandleEvent(e);
            HandleWindowKeys(e, *window, render);
            if (e.type == SDL_QUIT) engine.RequestQuit();
        }
        if (window->closeRequested()) engine.RequestQuit();
        if (engine.quitRequested()) break;
        const auto begin = Clock::now();
        const float dt = std::chrono::duration<float>(begin - last).count();
        last = begin;
        if (window->IsMinimized() && !fixedStep) {
            // The simulation pauses while nobody can see it.
            SDL_Delay(50);
            continue;
        }
        if (!options.screenshot.empty() && options.frames >= 0 && frame == options.frames - 1)
            render.RequestScreenshot(options.screenshot);
        if (player) player->BeforeFrame(engine);
        engine.Frame(fixedStep ? kFixedFrame : std::clamp(dt, 0.0f, 0.25f));
        stats.FrameDone(engine::Time::timeAsDouble(), std::chrono::duration<double, std::milli>(Clock::now() - begin).count(),
                        renderer.stats().drawCalls, renderer.stats().trianglesDrawn + renderer.stats().shadowTriangles);
        stats.ActiveScene(engine.activeScene().buildIndex());
        if (engine.quitRequested()) break;
    }
    if (player) player->AfterLastFrame(engine);
    render.SetOverlay(nullptr);
    ui.SetDrawingEnabled(false);
    const bool screenshotFailed = !options.screenshot.empty() && render.screenshotFailures() > 0;
    engine.Shutdown();  // components release their GPU resources while the context exists
    engine.Remove<engine::RenderSystem>();  // before the renderer and window it draws with
    if (player && player->failed()) return kScriptFailedExitCode;
    if (screenshotFailed) {
        std::fprintf(stderr, "error: the screenshot %s could not be written\n", options.screenshot.c_str());
        return 1;
    }
    return 0;
}

}  // namespace app
