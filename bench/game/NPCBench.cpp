// NPC runners over the whole main course, headless, with the autopilot playing: the cost of a
// steady frame and its heap allocations (ours and Bullet's) with 0, 10, 100 and 1000 runners, and
// the game as shipped (its own npcNum runners, all of them sent off) against real time.
//
// The sized runs place their runners themselves, spread over every portal of the course with the
// portal's paths (the spawning clamps to one runner per skin row); they wear the skins in turn.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "GameRun.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Prefab.h"
#include "game/player/npc/MyPath.h"
#include "game/player/npc/NPCController.h"
#include "game/service/GameManager.h"
#include "game/world/Portal.h"

namespace {

using game_bench::Allocations;
using game_bench::GameRun;
using game_bench::kFrame;

constexpr int kWarmFrames = 600;  // every runner on its way, the first deaths and revivals behind

/// `count` runners from the shipped rig, runner i at portal i mod (portals) on a path drawn there.
bool PlaceRunners(int count) {
    game::GameManager* gm = game::GameManager::Instance();
    const auto rig = engine::Resources::Load<engine::Prefab>("Prefab/Player/NPC");
    if (!gm || !rig) return false;
    const auto& portals = gm->GetAllPortals();
    const int rows = static_cast<int>(gm->GetAllCharacterConfig().size());
    if (portals.empty() || rows == 0) return false;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = engine::Instantiate(rig.get());
        auto* npc = go ? go->GetComponent<game::NPCController>() : nullptr;
        game::Portal* portal = portals[static_cast<size_t>(i) % portals.size()].get();
        if (!npc || !portal) return false;
        npc->SetSkin(i % rows);
        npc->Init(i % rows, portal);
        if (game::MyPath* path = portal->portalPath.get()) npc->SetMovePath(path->GetRandomPath());
    }
    return true;
}

/// Steady frames: time per frame (the benchmark's own), heap allocations per frame (all, and
/// Bullet's alone), how many times faster than real time.
void MeasureFrames(benchmark::State& state, GameRun& run) {
    uint64_t frames = 0, allocations = 0, bullet = 0;
    for (auto _ : state) {
        const uint64_t before = Allocations();
        const uint64_t bulletBefore = engine::PhysicsWorld::BulletAllocationCount();
        run.engine().Frame(kFrame);
        allocations += Allocations() - before;
        bullet += engine::PhysicsWorld::BulletAllocationCount() - bulletBefore;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["bullet_allocs_per_frame"] = static_cast<double>(bullet) / static_cast<double>(frames);
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(frames) * kFrame, benchmark::Counter::kIsRate);
}

void BM_CourseWithRunners(benchmark::State& state) {
    GameRun run;
    if (!run.Start(true)) {
        state.SkipWithError("the game scene did not load");
        return;
    }
    game::GameManager* gm = game::GameManager::Instance();
    if (gm) gm->npcNum = 0;  // read at its first frame: the scene's own runners stay out of these runs
    run.engine().Frame(kFrame);
    if (!PlaceRunners(static_cast<int>(state.range(0)))) {
        state.SkipWithError("the runners could not be placed");
        return;
    }
    run.engine().RunFrames(kWarmFrames, kFrame);
    MeasureFrames(state, run);
    state.counters["runners"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_CourseWithRunners)->Arg(0)->Arg(10)->Arg(100)->Arg(1000)->Iterations(1500)->Unit(benchmark::kMicrosecond);

// The shipped scene with its own npcNum runners, measured once the last of them has set off.
void BM_ShippedRunners(benchmark::State& state) {
    GameRun run;
    if (!run.Start(true)) {
        state.SkipWithError("the game scene did not load");
        return;
    }
    run.engine().Frame(kFrame);
    const game::GameManager* gm = game::GameManager::Instance();
    const int shipped = gm ? gm->npcNum : 0;
    run.engine().RunFrames(static_cast<int>((2.0f * static_cast<float>(shipped) + 2.0f) / kFrame), kFrame);
    MeasureFrames(state, run);
    state.counters["runners"] = static_cast<double>(gm ? gm->npcControllerList.size() : 0);
}
BENCHMARK(BM_ShippedRunners)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
