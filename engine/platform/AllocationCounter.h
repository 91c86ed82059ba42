#pragma once
// Counts heap allocations made through operator new, process-wide. Linking this library
// replaces the global operator new/delete; the counts are what tests, benchmarks and --stats report.
// Counting runs from the start of the process; the game switches it off unless --stats asks for it,
// and switched off an allocation costs one relaxed load more than the system's (bench_alloc).

#include <cstdint>

namespace engine {

class AllocationCounter {
public:
    /// Allocations since the process started.
    static uint64_t Count();
    /// Bytes requested since the process started.
    static uint64_t Bytes();
    /// Starts or stops counting (on at start-up). Count and Bytes stand still while it is off.
    static void SetCounting(bool on);
    static bool IsCounting();
};

}  // namespace engine
