#include "HeadlessRunner.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>

#include "ScriptPlayer.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/components/RenderSystem.h"

namespace app {
namespace {

volatile std::sig_atomic_t gStopSignal = 0;

extern "C" void OnStopSignal(int signal) { gStopSignal = signal; }

/// Routes SIGINT and SIGTERM to a flag for the run's lifetime; the previous handlers come back after.
struct StopSignals {
    using Handler = void (*)(int);
    Handler oldInt, oldTerm;
    StopSignals() {
        gStopSignal = 0;
        oldInt = std::signal(SIGINT, OnStopSignal);
        oldTerm = std::signal(SIGTERM, OnStopSignal);
    }
    ~StopSignals() {
        std::signal(SIGINT, oldInt);
        std::signal(SIGTERM, oldTerm);
    }
};

}  // namespace

int RunHeadless(engine::Engine& engine, const Options& options, RunStats& stats, engine::InputSystem& input,
                std::vector<ScriptStep>* script) {
    constexpr float kFrameSeconds = 1.0f / 60.0f;
    StopSignals signals;
    // Headless runs keep camera math and particles but draw nothing.
    engine::RenderSystem render(nullptr, nullptr);
    engine.AddSystem(&render);
    if (options.frames < 0 && !script)
        std::fprintf(stderr, "headless run without --frames or --script: it runs until Ctrl+C or SIGTERM\n");
    std::optional<ScriptPlayer> player;
    if (script) player.emplace(std::move(*script), input, nullptr);
    using Clock = std::chrono::steady_clock;
    for (int i = 0; options.frames < 0 || i < options.frames; ++i) {
        if (player) player->BeforeFrame(engine);
        const auto begin = Clock::now();
        engine.Frame(kFrameSeconds);
        stats.FrameDone(engine::Time::timeAsDouble(), std::chrono::duration<double, std::milli>(Clock::now() - begin).count(), 0);
        stats.ActiveScene(engine.activeScene().buildIndex());
        if (gStopSignal != 0) {
            engine::Debug::Log("signal {0}: quitting", static_cast<int>(gStopSignal));
            engine.RequestQuit();
        }
        if (engine.quitRequested()) break;
        // Without a frame count a played-out script ends the run; nothing else would.
        if (options.frames < 0 && player && player->finished()) break;
    }
    if (player) player->AfterLastFrame(engine);
    engine.RemoveSystem(&render);
    return player && player->failed() ? kScriptFailedExitCode : 0;
}

}  // namespace app
