// Frame cost and allocations of the core loop: an empty scene and 10 000 behaviours.

#include <benchmark/benchmark.h>

#include "engine/platform/AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Time.h"

namespace {

class Spinner : public engine::Behaviour {
public:
    void Update() override { angle += speed * engine::Time::deltaTime(); }
    void LateUpdate() override { ticks.Invoke(angle); }
    float angle = 0, speed = 90;
    engine::Event<float> ticks;
};

class Blinker : public engine::Behaviour {
public:
    void Start() override { StartCoroutine(Blink()); }
    engine::Routine Blink() {
        while (true) {
            on = !on;
            co_await engine::WaitForSeconds(0.1f);
        }
    }
    bool on = false;
};

void RunFrames(benchmark::State& state, engine::Engine& engine) {
    engine.RunFrames(120);  // warm-up: Start calls, list growth, routine frames
    uint64_t before = engine::AllocationCounter::Count();
    int64_t frames = 0;
    for (auto _ : state) {
        engine.Frame(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(engine::AllocationCounter::Count() - before) / static_cast<double>(frames);
}

void BM_EmptySceneFrame(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    engine::Engine engine;
    RunFrames(state, engine);
}
BENCHMARK(BM_EmptySceneFrame);

void BM_TenThousandBehavioursFrame(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    engine::Engine engine;
    for (int i = 0; i < 10000; ++i) {
        auto* go = engine::GameObject::Create("spinner");
        go->AddComponent<Spinner>();
        if (i % 10 == 0) go->AddComponent<Blinker>();
    }
    RunFrames(state, engine);
}
BENCHMARK(BM_TenThousandBehavioursFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
