#include "engine/controls/TouchButton.h"

#include "engine/controls/VirtualControlsSystem.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void TouchButton::Describe(Fields<TouchButton>& f) {
    Graphic::Describe(f);
    f.Field("buttonName", &TouchButton::buttonName);
}

void TouchButton::OnPointerDown(PointerEventData&) {
    ++pressCount_;
    pressedThisFrame_ = true;
}

void TouchButton::OnPointerUp(PointerEventData&) {
    if (pressCount_ > 0) --pressCount_;
}

void TouchButton::OnDisable() {
    pressCount_ = 0;
    pressedThisFrame_ = false;
    VirtualControl::OnDisable();
}

void TouchButton::Contribute(VirtualControlsSystem& controls) {
    if (pressCount_ > 0 || pressedThisFrame_) controls.PressButton(buttonName, pressCount_ > 0, pressedThisFrame_);
    pressedThisFrame_ = false;
}

}  // namespace engine
