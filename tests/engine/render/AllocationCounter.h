#pragma once
// Counts global operator new calls while a scope is open (this test binary replaces operator new).

#include <cstddef>

namespace rendertest {

/// Allocations made between construction and count().
class AllocationScope {
public:
    AllocationScope();
    size_t count() const;

private:
    size_t start_;
};

}  // namespace rendertest
