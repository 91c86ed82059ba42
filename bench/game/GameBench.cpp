// The whole game, headless: the shipped game scene played by the autopilot with the input, UI and
// on-screen control systems of a real run. Frame cost and heap allocations per steady frame, the
// cold start to the first frame, and one save (serialise and commit to the store).

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "GameRun.h"
#include "game/state/GameDataJson.h"
#include "game/service/GameManager.h"
#include "game/service/GameSystems.h"

namespace {

using game_bench::Allocations;
using game_bench::GameRun;
using game_bench::kFrame;

// Frames of the autopilot's run over the first section, after 300 frames of start-up. Counters:
// heap allocations per frame, the share of frames that allocated at all, and how many times
// faster than real time the frames run.
void BM_GameFrame(benchmark::State& state) {
    GameRun run;
    if (!run.Start(true)) {
        state.SkipWithError("the game scene did not load");
        return;
    }
    run.engine().RunFrames(300, kFrame);
    uint64_t frames = 0, allocations = 0, allocatingFrames = 0;
    for (auto _ : state) {
        const uint64_t before = Allocations();
        run.engine().Frame(kFrame);
        const uint64_t made = Allocations() - before;
        allocations += made;
        allocatingFrames += made > 0 ? 1 : 0;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["allocating_frames_%"] = 100.0 * static_cast<double>(allocatingFrames) / static_cast<double>(frames);
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(frames) * kFrame, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GameFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Cold start: the game scene from its file to the end of its first frame (services started, the
// character bound, the HUD shown). Assets stay cached between iterations, as they do after the
// start scene; the first iteration pays the disk.
void BM_GameSceneStart(benchmark::State& state) {
    for (auto _ : state) {
        GameRun run;  // set-up and tear-down of the run are not part of the start
        const auto begin = std::chrono::steady_clock::now();
        if (!run.Start(false)) {
            state.SkipWithError("the game scene did not load");
            return;
        }
        run.engine().Frame(kFrame);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
}
BENCHMARK(BM_GameSceneStart)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// One save of the live record after a short run: the compact text and its commit to the store.
void BM_Save(benchmark::State& state) {
    GameRun run;
    if (!run.Start(false)) {
        state.SkipWithError("the game scene did not load");
        return;
    }
    run.engine().RunFrames(10, kFrame);
    game::GameManager* gm = game::GameManager::Instance();
    if (!gm || !gm->gameData) {
        state.SkipWithError("no live record");
        return;
    }
    for (auto _ : state) {
        const std::string text = game::GameDataJson::ToJsonText(*gm->gameData, nullptr);
        benchmark::DoNotOptimize(run.prefs().SetString("GameData", text));
    }
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
