// The least a window of this engine holds: the peak memory of a 1280 × 720 window drawing one lit
// cube and a line of Chinese text, with and without the HTTPS client having made one request.
// The game's own window peak is read against it: what is above this floor is the game's scene,
// sounds and UI, and the driver's share of drawing them.
//   SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/render/bench_window_floor [--web]

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/platform/WebClient.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/Window.h"

int main(int argc, char** argv) {
    using namespace engine;
    bool web = false;
    int frames = 240;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--web") == 0) web = true;
        else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: bench_window_floor [--web] [--frames N]\n");
            return 2;
        }
    }
    Debug::SetConsoleEnabled(false);
    // The request goes nowhere (a closed port): what is measured is the client and its TLS library
    // loaded and set up, as the game's start-up request has them.
    std::unique_ptr<WebClient> client;
    std::shared_ptr<WebRequest> request;
    if (web) {
        client = std::make_unique<WebClient>();
        request = client->Get("https://127.0.0.1:1/");
    }
    WindowSettings settings;
    settings.title = "bench_window_floor";
    settings.width = 1280;
    settings.height = 720;
    settings.vsync = false;
    auto window = Window::Create(settings);
    if (!window) {
        std::fprintf(stderr, "no window: run under xvfb-run with SDL_VIDEODRIVER=x11\n");
        return 1;
    }
    Renderer renderer;
    auto font = Font::Default();
    if (!renderer.Initialize() || !font) return 1;
    auto cube = MeshPrimitives::Cube();
    Material lit(ShaderKind::Lit);
    RenderList list;
    list.Add(DrawItem{cube.get(), &lit, nullptr, TRS({0, 0, 4}, Quat::Euler(20, 30, 0), Vector3(1))});
    UiDrawList ui;
    RenderFrame frame;
    frame.scene = &list;
    frame.ui = &ui;
    frame.light.rotation = Quat::Euler(50, -30, 0);
    for (int f = 0; f < frames; ++f) {
        if (client) client->Poll();
        ui.Clear();
        ui.AddText(*font, 24, {20, 680}, "速度 12.3K  金币 1.5K  每日签到  幸运转盘", Color::White());
        const glm::ivec2 size = window->DrawableSize();
        renderer.Render(frame, size.x, size.y);
        window->Present();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("web=%d frames=%d peak_rss_mb=%.1f request_done=%d\n", web ? 1 : 0, frames,
                static_cast<double>(usage.ru_maxrss) / 1024.0, request && request->IsDone() ? 1 : 0);
    return 0;
}
