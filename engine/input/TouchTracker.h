#pragma once
// Turns finger down/move/up events into per-frame touches with phases.

#include <cstdint>
#include <vector>

#include "engine/input/Touch.h"

namespace engine {

/// Fingers are keyed by the device's id; each gets the smallest free finger id while it is down
/// (injected fingers keep the id they were given). A finger that goes down and up within one frame
/// reports Began in that frame and Ended in the next, so short taps are never lost.
class TouchTracker {
public:
    /// Starts a new frame: drops touches that ended last frame, makes the rest Stationary.
    void BeginFrame();
    /// Finishes the frame's list (touches in the order they began).
    void EndFrame();

    /// `useKeyAsId`: the key is the finger id itself (test injection, the mouse).
    void Down(int64_t key, bool useKeyAsId, Vector2 position);
    void Move(int64_t key, Vector2 position);
    void Up(int64_t key, Vector2 position);
    void Cancel(int64_t key);
    /// Cancels every finger (the app went to the background).
    void CancelAll();

    /// The mouse as the primary pointer: a touch with id kMouseFingerId while the left button is
    /// held, begun only when no finger is on the screen.
    void MouseButton(bool down, Vector2 position);
    void MouseMove(Vector2 position);

    const std::vector<Touch>& touches() const { return touches_; }
    /// True while a real finger (not the mouse) is down.
    bool HasFingers() const;

    static constexpr int64_t kMouseKey = INT64_MIN;

private:
    struct Slot {
        int64_t key = 0;
        Touch touch;
        bool endPending = false;  // went up in its Began frame
        TouchPhase pendingPhase = TouchPhase::Ended;
    };
    Slot* FindLive(int64_t key);
    int FreeId() const;
    void Finish(int64_t key, Vector2 position, TouchPhase phase, bool hasPosition);

    std::vector<Slot> slots_;
    std::vector<Touch> touches_;
};

}  // namespace engine
