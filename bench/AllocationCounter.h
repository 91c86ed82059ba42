#pragma once
// Counts heap allocations made through operator new, process-wide. Linking this library
// replaces the global operator new/delete; the counts are what benchmarks and --stats report.

#include <cstdint>

namespace bench {

class AllocationCounter {
public:
    /// Allocations since the process started.
    static uint64_t Count();
    /// Bytes requested since the process started.
    static uint64_t Bytes();
};

}  // namespace bench
