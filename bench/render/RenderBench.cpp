// Frame time of the renderer at 1280 × 720: 500 lit meshes with shadows under a full-screen UI,
// and the start-up time to the first presented frame. Needs a display (Xvfb in CI):
//   SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/render/bench_render

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/platform/AllocationCounter.h"
#include "engine/core/Debug.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/Window.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kMeshes = 500;

/// The benchmark scene: a field of cubes and spheres on a ground plane, seen from a follow-camera
/// height, under panels and text covering the whole screen.
struct BenchScene {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::shared_ptr<Font> font;
    std::unique_ptr<Mesh> cube = MeshPrimitives::Cube();
    std::unique_ptr<Mesh> sphere = MeshPrimitives::Sphere();
    std::unique_ptr<Mesh> ground = MeshPrimitives::Plane();
    std::vector<std::unique_ptr<Material>> materials;
    std::shared_ptr<Sprite> icon;
    RenderList list;
    UiDrawList ui;
    RenderFrame frame;

    bool Open() {
        WindowSettings settings;
        settings.title = "bench_render";
        settings.width = kWidth;
        settings.height = kHeight;
        settings.vsync = false;
        window = Window::Create(settings);
        if (!window) return false;
        renderer = std::make_unique<Renderer>();
        if (!renderer->Initialize()) return false;
        font = Font::Default();
        if (!font) return false;
        Build();
        return true;
    }

    void Build() {
        const Color colours[] = {
            {0.9f, 0.3f, 0.2f, 1}, {0.2f, 0.7f, 0.3f, 1}, {0.2f, 0.4f, 0.9f, 1}, {0.9f, 0.8f, 0.2f, 1}};
        for (const Color& c : colours) {
            materials.push_back(std::make_unique<Material>(ShaderKind::Lit));
            materials.back()->SetColor(c);
        }
        materials.push_back(std::make_unique<Material>(ShaderKind::Lit));
        materials.back()->SetColor({0.6f, 0.6f, 0.55f, 1});
        list.Add(
            DrawItem{ground.get(), materials.back().get(), nullptr, TRS({0, 0, 20}, Quat::Identity(), Vector3(6))});
        for (int i = 0; i < kMeshes; ++i) {
            int col = i % 25, row = i / 25;
            Vector3 p(-24.0f + 2.0f * static_cast<float>(col), 0.5f + 0.3f * static_cast<float>(i % 3),
                      2.0f + 2.0f * static_cast<float>(row));
            list.Add(DrawItem{i % 2 ? sphere.get() : cube.get(), materials[static_cast<size_t>(i % 4)].get(), nullptr,
                              TRS(p, Quat::Euler(0, static_cast<float>(i * 17 % 360), 0), Vector3(1.2f))});
        }
        frame.scene = &list;
        frame.ui = &ui;
        frame.camera.position = {0, 9, -10};
        frame.camera.rotation = Quat::Euler(28, 0, 0);
        frame.camera.farClipPlane = 200;
        frame.light.rotation = Quat::Euler(50, -30, 0);
        frame.environment.fog = {FogMode::Linear, Color{0.75f, 0.85f, 0.95f, 1}, 30, 90, 0};
        auto iconTexture = Texture::Solid(Color{1, 0.9f, 0.3f, 1}, "icon");
        icon = Sprite::FromTexture(iconTexture);
    }

    /// The UI refilled as the UI module does each frame: panels tiling the screen, buttons, and
    /// Chinese text lines with an icon each.
    void FillUi() {
        ui.Clear();
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                ui.AddQuad(Rect{x * 320.0f + 4, y * 180.0f + 4, 312, 172}, nullptr, Rect{0, 0, 1, 1},
                           Color{0.1f, 0.15f, 0.3f, 0.35f});
        for (int line = 0; line < 24; ++line) {
            float y = kHeight - 30.0f - 28.0f * static_cast<float>(line);
            Vector2 pen = ui.AddInlineSprite(*icon, {20, y - 4}, 22, Color::White());
            ui.AddText(*font, 22, {pen.x + 6, y}, "速度 12.3K  金币 1.5K  孵化进度：50%  复活券 3", Color::White());
            ui.AddText(*font, 22, {680, y}, "每日签到  幸运转盘  商店  背包  设置", Color{1, 0.9f, 0.5f, 1});
        }
    }

    void Frame() {
        FillUi();
        glm::ivec2 size = window->DrawableSize();
        renderer->Render(frame, size.x, size.y);
        window->Present();
    }
};

void BM_StartupToFirstPresentedFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto start = Clock::now();
        BenchScene scene;
        if (!scene.Open()) {
            state.SkipWithError("no window: run under xvfb-run with SDL_VIDEODRIVER=x11");
            return;
        }
        scene.Frame();
        glFinish();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_StartupToFirstPresentedFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

/// Args: shadows on/off, UI on/off (the goal is both on; the others show where the time goes).
void BM_Frame500LitMeshesShadowsFullScreenUi(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    BenchScene scene;
    if (!scene.Open()) {
        state.SkipWithError("no window: run under xvfb-run with SDL_VIDEODRIVER=x11");
        return;
    }
    scene.frame.light.shadows = state.range(0) != 0;
    if (const char* size = std::getenv("BENCH_SHADOW_MAP")) scene.frame.environment.shadowMapSize = std::atoi(size);
    if (state.range(1) == 0) scene.frame.ui = nullptr;
    for (int i = 0; i < 10; ++i) scene.Frame();  // glyphs cached, buffers grown
    std::vector<double> frameMs;
    frameMs.reserve(static_cast<size_t>(state.max_iterations));
    uint64_t allocationsBefore = engine::AllocationCounter::Count();
    for (auto _ : state) {
        auto start = Clock::now();
        scene.Frame();
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        frameMs.push_back(seconds * 1000.0);
    }
    const double frames = static_cast<double>(frameMs.size());
    // Allocations counted before sorting the samples (the vector was reserved up front).
    state.counters["allocs_per_frame"] =
        static_cast<double>(engine::AllocationCounter::Count() - allocationsBefore) / frames;
    std::sort(frameMs.begin(), frameMs.end());
    double total = 0;
    for (double ms : frameMs) total += ms;
    state.counters["fps"] = frames / (total / 1000.0);
    state.counters["p50_ms"] = frameMs[frameMs.size() / 2];
    state.counters["p99_ms"] = frameMs[std::min(frameMs.size() - 1, static_cast<size_t>(frames * 0.99))];
    state.counters["draw_calls"] = scene.renderer->stats().drawCalls;
    state.counters["shadow_casters"] = scene.renderer->stats().shadowCasters;
}
BENCHMARK(BM_Frame500LitMeshesShadowsFullScreenUi)
    ->ArgNames({"shadows", "ui"})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({0, 0})
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
