#pragma once
// Programmer-mistake checks. Bad data and outside failures are logged instead (see Debug.h).

#include <functional>

namespace engine {

/// Called when an ENGINE_ASSERT fails; the default logs the failure and aborts.
using AssertHandler = std::function<void(const char* expression, const char* file, int line)>;

/// Replaces the handler (tests install one that records instead of aborting); returns the previous one.
AssertHandler SetAssertHandler(AssertHandler handler);
void ReportAssert(const char* expression, const char* file, int line);

}  // namespace engine

#define ENGINE_ASSERT(expr)                                             \
    do {                                                                \
        if (!(expr)) ::engine::ReportAssert(#expr, __FILE__, __LINE__); \
    } while (false)
