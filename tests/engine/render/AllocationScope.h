#pragma once
// Allocations made since construction, read from the process-wide counter (bench/AllocationCounter).

#include <cstddef>

#include "engine/platform/AllocationCounter.h"

namespace rendertest {

class AllocationScope {
public:
    AllocationScope() : start_(engine::AllocationCounter::Count()) {}
    size_t count() const { return static_cast<size_t>(engine::AllocationCounter::Count() - start_); }

private:
    uint64_t start_;
};

}  // namespace rendertest
