// The allocation counter counts from the start of the process and stands still while switched off
// (the shipped game switches it off unless --stats asks for it).

#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "engine/platform/AllocationCounter.h"

namespace {

TEST(AllocationCounter, CountsEveryFormOfNewOnlyWhileCounting) {
    ASSERT_TRUE(engine::AllocationCounter::IsCounting()) << "counting is on from the start";
    const auto allocate = [] {
        // Through volatile pointers, so an optimising build cannot drop a new-delete pair.
        int* volatile one = new int(1);
        delete one;
        char* volatile many = new char[40];
        delete[] many;
        ::operator delete(::operator new(8, std::nothrow));
        ::operator delete(::operator new(64, std::align_val_t{64}), std::align_val_t{64});
    };
    uint64_t count = engine::AllocationCounter::Count();
    uint64_t bytes = engine::AllocationCounter::Bytes();
    allocate();
    EXPECT_EQ(engine::AllocationCounter::Count() - count, 4u);
    EXPECT_EQ(engine::AllocationCounter::Bytes() - bytes, sizeof(int) + 40u + 8u + 64u);

    engine::AllocationCounter::SetCounting(false);
    count = engine::AllocationCounter::Count();
    bytes = engine::AllocationCounter::Bytes();
    allocate();
    const uint64_t countOff = engine::AllocationCounter::Count();
    const uint64_t bytesOff = engine::AllocationCounter::Bytes();
    engine::AllocationCounter::SetCounting(true);
    EXPECT_EQ(countOff, count);
    EXPECT_EQ(bytesOff, bytes);

    allocate();
    EXPECT_EQ(engine::AllocationCounter::Count() - count, 4u) << "counting again once switched back on";
}

}  // namespace
