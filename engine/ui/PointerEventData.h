#pragma once
// What the event system knows about one pointer (a finger, or the mouse).

#include "engine/core/GameObject.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

enum class PointerButton { Left, Right, Middle };

/// Kept per pointer id between frames while the pointer exists. Positions are screen pixels.
class PointerEventData {
public:
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position{0.0f};
    /// Movement since the last frame.
    Vector2 delta{0.0f};
    Vector2 pressPosition{0.0f};
    /// Wheel notches (scroll events).
    Vector2 scrollDelta{0.0f};

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    /// The object that received the pointer-enter (the topmost hit), or null.
    Ref<GameObject> pointerEnter;
    /// The object that took the press (its pointer-down or click handler), or null.
    Ref<GameObject> pointerPress;
    /// The object hit when the press began, handler or not.
    Ref<GameObject> rawPointerPress;
    /// The object that takes drag events for this press, or null.
    Ref<GameObject> pointerDrag;

    /// Still a click if released now (cleared once a drag begins).
    bool eligibleForClick = false;
    bool dragging = false;
    /// Set to false by a potential-drag handler to get drag events from the first pixel.
    bool useDragThreshold = true;
    int clickCount = 0;

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace engine
