#pragma once
// An on-screen button for a named virtual button ("JumpBtn").

#include <string>

#include "engine/controls/VirtualControl.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

/// Held while any finger pressed on it is down (even if it slides off); goes down in the frame of
/// the first press. Dragging across does not press it.
class TouchButton : public VirtualControl, public IPointerDownHandler, public IPointerUpHandler {
public:
    std::string buttonName = "JumpBtn";

    bool isPressed() const { return pressCount_ > 0; }

    void Contribute(VirtualControlsSystem& controls) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDisable() override;

    static void Describe(Fields<TouchButton>& f);

private:
    int pressCount_ = 0;
    bool pressedThisFrame_ = false;
};

}  // namespace engine
