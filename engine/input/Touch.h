#pragma once
// One finger (or the mouse standing in for one) as the frame sees it.

#include "engine/core/Math.h"

namespace engine {

/// Where a touch is in its life. Began and Ended/Canceled each last exactly one frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// Positions are screen pixels with the origin at the bottom left (y up).
struct Touch {
    /// Small number, unique among the fingers down; the mouse standing in for a finger is kMouseFingerId.
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0.0f};
    /// Movement since the previous frame (zero in the Began frame).
    Vector2 deltaPosition{0.0f};

    /// Finger id of the mouse when it acts as the primary pointer (no finger on the screen).
    static constexpr int kMouseFingerId = -1;
};

}  // namespace engine
