#include "Routine.h"

#include <exception>
#include <new>
#include <vector>

#include "Debug.h"
#include "Engine.h"
#include "Time.h"

namespace engine {
namespace {

// Size-classed free lists for routine frames. Blocks are never returned to the system: after
// the first few frames every routine start reuses a block.
constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClassCount = 64;  // frames up to 4 KiB are pooled

// Frames up to 1 KiB (a game's routines are small) are made up front, a few of each size, and
// every list has room for the blocks it will take back: a routine first started during play, a
// hazard's first turn or a rock's first fall, then makes no allocation.
constexpr std::size_t kPrewarmClasses = 16;
constexpr std::size_t kSmallClasses = 8;     // up to 512 bytes: a hazard's per-object routines
constexpr std::size_t kSmallBlocks = 64;
constexpr std::size_t kLargerBlocks = 8;
constexpr std::size_t kListRoom = 128;

struct FramePool {
    FramePool() {
        for (std::size_t cls = 1; cls < kClassCount; ++cls) {
            freeLists[cls].reserve(kListRoom);
            if (cls > kPrewarmClasses) continue;
            const std::size_t blocks = cls <= kSmallClasses ? kSmallBlocks : kLargerBlocks;
            for (std::size_t i = 0; i < blocks; ++i) freeLists[cls].push_back(::operator new(cls * kClassBytes));
        }
    }
    std::vector<void*> freeLists[kClassCount];
};

// Never destroyed: the free blocks stay reachable through it (leak checkers see no leak), and
// routines ended during static destruction can still return their frames.
FramePool& Pool() {
    static FramePool* pool = new FramePool;
    return *pool;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t cls = (size + kClassBytes - 1) / kClassBytes;
    if (cls >= kClassCount) return ::operator new(size);
    auto& list = Pool().freeLists[cls];
    if (!list.empty()) {
        void* p = list.back();
        list.pop_back();
        return p;
    }
    return ::operator new(cls* kClassBytes);
}

void Routine::promise_type::operator delete(void* pointer, std::size_t size) noexcept {
    std::size_t cls = (size + kClassBytes - 1) / kClassBytes;
    if (cls >= kClassCount) {
        ::operator delete(pointer);
        return;
    }
    auto& list = Pool().freeLists[cls];
    try {
        list.push_back(pointer);
    } catch (...) {
        ::operator delete(pointer);
    }
}

Routine Routine::promise_type::get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }

void Routine::promise_type::unhandled_exception() noexcept {
    // No exception crosses the frame loop: the routine ends here.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Debug::LogError("routine stopped by an exception: {0}", e.what());
    } catch (...) {
        Debug::LogError("routine stopped by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::await_suspend(Handle awaiting) {
    Handle child = Release();
    uint32_t childId = Engine::Current().StartChildRoutine(child, awaiting.promise());
    if (childId == 0) return false;  // finished in its first step: carry on at once
    awaiting.promise().wait = {};
    awaiting.promise().wait.kind = RoutineWait::Kind::Child;
    awaiting.promise().wait.child = childId;
    return true;
}

void WaitForNextFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait = {};
    h.promise().wait.kind = RoutineWait::Kind::NextFrame;
    h.promise().wait.frame = Time::frameCount();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait = {};
    h.promise().wait.kind = RoutineWait::Kind::Seconds;
    h.promise().wait.frame = Time::frameCount();
    h.promise().wait.until = Time::timeAsDouble() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    h.promise().wait = {};
    h.promise().wait.kind = RoutineWait::Kind::SecondsRealtime;
    h.promise().wait.frame = Time::frameCount();
    h.promise().wait.until = Time::unscaledTimeAsDouble() + seconds;
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
    h.promise().wait = {};
    h.promise().wait.kind = RoutineWait::Kind::FixedStep;
    h.promise().wait.frame = Time::fixedStepCount();
}

void WaitUntil::await_suspend(Routine::Handle h) {
    h.promise().wait = {};
    h.promise().wait.kind = RoutineWait::Kind::Predicate;
    h.promise().wait.frame = Time::frameCount();
    h.promise().wait.predicate = std::move(predicate);
    h.promise().wait.resumeWhen = true;
}

void WaitWhile::await_suspend(Routine::Handle h) {
    h.promise().wait = {};
    h.promise().wait.kind = RoutineWait::Kind::Predicate;
    h.promise().wait.frame = Time::frameCount();
    h.promise().wait.predicate = std::move(predicate);
    h.promise().wait.resumeWhen = false;
}

}  // namespace engine
