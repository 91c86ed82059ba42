#pragma once
// No exception crosses the frame loop: hooks into game code run through CallGuarded (or CallHook
// for a component's own hooks), which logs what escaped and carries on.

#include <exception>

#include "Debug.h"

namespace engine {

class Component;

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

/// Logs a throw out of `component`'s `hook` with the object, the component type and the hook:
/// "Awake of Spawner on \"Boss\" threw: <message>".
void LogHookThrow(const Component& component, const char* hook, const char* message);

/// Runs one lifecycle hook of `component` (Awake, OnEnable, Start, Update, OnDisable, OnDestroy...):
/// the only way the engine calls them. A throw is logged (LogHookThrow) and swallowed, so the
/// caller goes on with the next hook and the next component.
template <typename F>
void CallHook(const Component& component, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        LogHookThrow(component, hook, e.what());
    } catch (...) {
        LogHookThrow(component, hook, "an unknown exception");
    }
}

}  // namespace engine
