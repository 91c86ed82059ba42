#pragma once
// The on-screen camera pad: dragging on it turns the view.

#include <optional>
#include <string>

#include "engine/controls/VirtualControl.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

/// Feeds `horizontalAxis` ("Mouse X") and `verticalAxis` ("Mouse Y") with the drag speed of the
/// finger on it: reference pixels (of a 1080-high screen) per second × `sensitivity` (×
/// `mouseSensitivity` for a mouse drag), zero in a frame without movement. Name its object
/// "TouchPad". One finger drives it at a time.
class TouchPad : public VirtualControl,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IDragHandler,
                 public IInitializePotentialDragHandler {
public:
    float sensitivity = 0.05f;
    /// A mouse sweeps the whole screen in one flick, a thumb a few centimetres: at the game's view
    /// sensitivity of 10 a full-width drag turns the view about half a turn.
    float mouseSensitivity = 0.0095f;
    std::string horizontalAxis = "Mouse X";
    std::string verticalAxis = "Mouse Y";

    bool isDragging() const { return pointer_.has_value(); }

    void Contribute(VirtualControlsSystem& controls) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDisable() override;

    static void Describe(Fields<TouchPad>& f);

private:
    std::optional<int> pointer_;
    Vector2 moved_{0.0f};  // screen pixels since the last contribution
    bool mouse_ = false;   // the drag is the mouse's (pointer -1), not a finger's
};

}  // namespace engine
