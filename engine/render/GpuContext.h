#pragma once
// Tracks whether a GL context is current, so GPU resources can be made lazily and released safely.

#include <cstdint>

namespace engine {

/// The window owns the one GL context; resources ask here before touching GL. Main thread only.
class GpuContext {
public:
    /// True while a window's context is current: uploads and deletes may call GL.
    static bool IsCurrent() { return current_; }
    /// Changes each time a context is made or lost; a handle made under another generation is stale
    /// (its context is gone) and is dropped without a GL call.
    static uint32_t Generation() { return generation_; }
    /// True when the current context is OpenGL ES 3.0 (shaders then compile as GLSL ES 3.00).
    static bool IsEs() { return es_; }

private:
    friend class Window;
    static void Begin(bool es) {
        current_ = true;
        es_ = es;
        ++generation_;
    }
    static void End() {
        current_ = false;
        ++generation_;
    }
    static inline bool current_ = false;
    static inline bool es_ = false;
    static inline uint32_t generation_ = 1;
};

}  // namespace engine
