#include "WindowRunner.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Paths.h"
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

int RunWindowed(engine::Engine& engine, const Options& options, RunStats& stats, engine::InputSystem& input,
                engine::UiSystem& ui) {
    engine::WindowSettings settings;
    settings.title = "Obstacle Run";
    settings.width = options.width;
    settings.height = options.height;
    settings.fullscreen = !options.windowed;
    auto window = engine::Window::Create(settings);
    if (!window) return 1;
    engine::Renderer renderer;
    if (!renderer.Initialize()) return 1;
    auto& render = engine.Add<engine::RenderSystem>(window.get(), &renderer);
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    input.SetScreenSize(engine::Vector2(window->Size()));
    ui.SetDrawingEnabled(true);
    render.SetOverlay(&ui.drawList());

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
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (window->IsMinimized()) {
            // The simulation pauses while nobody can see it.
            SDL_Delay(50);
            continue;
        }
        if (!options.screenshot.empty() && options.frames >= 0 && frame == options.frames - 1)
            render.RequestScreenshot(options.screenshot);
        engine.Frame(std::clamp(dt, 0.0f, 0.25f));
        stats.FrameDone(engine::Time::timeAsDouble());
    }
    render.SetOverlay(nullptr);
    ui.SetDrawingEnabled(false);
    engine.Shutdown();  // components release their GPU resources while the context exists
    engine.Remove<engine::RenderSystem>();  // before the renderer and window it draws with
    return 0;
}

}  // namespace app
