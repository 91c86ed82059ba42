#pragma once
// No exception crosses the frame loop: hooks into game code run through CallGuarded, which logs
// what escaped and carries on.

#include <exception>

#include "Debug.h"

namespace engine {

/// Runs `f`; an exception it throws is logged as "<what> threw: <message>" and swallowed.
template <typename F>
void CallGuarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogError("{0} threw: {1}", what, e.what());
    } catch (...) {
        Debug::LogError("{0} threw an unknown exception", what);
    }
}

}  // namespace engine
