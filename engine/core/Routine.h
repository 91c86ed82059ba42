#pragma once
// Routines: C++20 coroutines resumed by the frame loop, after every Update.
//
//   Routine Blink() { while (true) { Toggle(); co_await WaitForSeconds(0.5f); } }
//   StartCoroutine(Blink());
//
// GCC 12 destroys the temporaries of a `co_await` expression twice when a suspended routine is
// stopped. Keep an awaitable whose closure owns anything (a shared_ptr, a string) in a named
// local and await that:  WaitUntil done([req] { return req->IsDone(); }); co_await done;
//
// A routine's parameters are copied into its frame; do not pass references to locals that end
// before the routine does. Member routines keep `this`: they stop when their object is
// deactivated or destroyed, so `this` is always valid while they run.

#include <coroutine>
#include <cstdint>
#include <functional>

#include "Object.h"

namespace engine {

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, Seconds, SecondsRealtime, Predicate, Child, FixedStep };
    Kind kind = Kind::None;
    double until = 0;   // Seconds, SecondsRealtime: resume when the clock reaches this
    int64_t frame = 0;  // the frame (fixed step for FixedStep) in which it suspended
    std::function<bool()> predicate;
    bool resumeWhen = true;  // Predicate: resume when predicate() == resumeWhen
    uint32_t child = 0;      // Child: id of the routine being awaited
};

/// Handle to a running routine, for StopCoroutine. Empty when the routine is not running.
struct Coroutine {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};

/// The return type of every routine.
class Routine {
public:
    struct promise_type {
        promise_type() noexcept {}
        Routine get_return_object() noexcept;
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
        // Frames come from a size-classed free list, so steady-state frames allocate nothing.
        static void* operator new(std::size_t size);
        static void operator delete(void* pointer, std::size_t size) noexcept;

        RoutineWait wait;
        ObjectId owner;
        uint32_t id = 0;
        uint32_t parent = 0;
        bool running = false;
        bool stopRequested = false;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    /// A routine never started is destroyed with its wrapper.
    ~Routine();

    /// Hands the frame to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a routine from another routine starts it (its first step runs at once) and resumes
    // the awaiting routine in the frame the awaited one finishes.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(Handle awaiting);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

/// Resume in the next frame.
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resume once `seconds` of scaled time have passed (checked each frame after Update).
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resume once `seconds` of unscaled time have passed.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resume after the next fixed (physics) step.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Resume in the first frame (after Update) where `predicate()` is true. Does not suspend if it already is.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

/// Resume in the first frame where `predicate()` is false.
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace engine
