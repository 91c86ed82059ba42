// What the allocation counter costs. Built twice: bench_alloc links the counter (measured counting
// and switched off), bench_alloc_system the same loops on the system's operator new.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#ifndef BENCH_SYSTEM_ALLOCATOR
#include "engine/platform/AllocationCounter.h"
#endif

namespace {

/// Arg 0: allocation size in bytes (where it applies); arg 1 (counter builds only): counting on (1) or off (0).
void Configure(benchmark::State& state) {
#ifndef BENCH_SYSTEM_ALLOCATOR
    if (state.thread_index() == 0) engine::AllocationCounter::SetCounting(state.range(1) != 0);
#else
    (void)state;
#endif
}

void BM_NewDelete(benchmark::State& state) {
    Configure(state);
    const auto size = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        std::unique_ptr<char[]> p(new char[size]);
        benchmark::DoNotOptimize(p.get());
    }
}

/// A loading-like burst: many short strings and a growing vector of them.
void BM_LoadLikeBurst(benchmark::State& state) {
    Configure(state);
    for (auto _ : state) {
        std::vector<std::string> names;
        for (int i = 0; i < 256; ++i) names.push_back("Prefab/Course/Section_" + std::to_string(i) + "_with_a_long_name");
        benchmark::DoNotOptimize(names.data());
    }
}

#ifndef BENCH_SYSTEM_ALLOCATOR
#define COUNTER_ARGS(size) ->Args({size, 1})->Args({size, 0})
#else
#define COUNTER_ARGS(size) ->Args({size, 0})
#endif

BENCHMARK(BM_NewDelete) COUNTER_ARGS(64) COUNTER_ARGS(1024);
BENCHMARK(BM_NewDelete) COUNTER_ARGS(64)->Threads(4);
BENCHMARK(BM_LoadLikeBurst) COUNTER_ARGS(0);

}  // namespace

BENCHMARK_MAIN();
