#include "Assert.h"

#include <cstdlib>

#include "Debug.h"

namespace engine {
namespace {
AssertHandler& Handler() {
    static AssertHandler handler;
    return handler;
}
}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
    AssertHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

void ReportAssert(const char* expression, const char* file, int line) {
    if (Handler()) {
        Handler()(expression, file, line);
        return;
    }
    Debug::LogError("assertion failed: {0} ({1}:{2})", expression, file, line);
    std::abort();
}

}  // namespace engine
