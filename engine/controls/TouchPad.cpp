#include "engine/controls/TouchPad.h"

#include <algorithm>

#include "engine/controls/VirtualControlsSystem.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

void TouchPad::Describe(Fields<TouchPad>& f) {
    Graphic::Describe(f);
    f.Field("sensitivity", &TouchPad::sensitivity);
    f.Field("mouseSensitivity", &TouchPad::mouseSensitivity);
    f.Field("horizontalAxis", &TouchPad::horizontalAxis);
    f.Field("verticalAxis", &TouchPad::verticalAxis);
}

void TouchPad::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void TouchPad::OnPointerDown(PointerEventData& eventData) {
    if (pointer_) return;
    pointer_ = eventData.pointerId;
    mouse_ = eventData.pointerId < 0;
}

void TouchPad::OnPointerUp(PointerEventData& eventData) {
    if (pointer_ && *pointer_ == eventData.pointerId) pointer_.reset();
}

void TouchPad::OnDrag(PointerEventData& eventData) {
    if (pointer_ && *pointer_ == eventData.pointerId) moved_ += eventData.delta;
}

void TouchPad::OnDisable() {
    pointer_.reset();
    moved_ = Vector2(0.0f);
    VirtualControl::OnDisable();
}

void TouchPad::Contribute(VirtualControlsSystem& controls) {
    const float dt = Time::unscaledDeltaTime();
    if (moved_ != Vector2(0.0f) && dt > 0) {
        const float toReference = 1080.0f / std::max(Input::screenSize().y, 1.0f);
        const Vector2 speed = moved_ * toReference / dt * (mouse_ ? mouseSensitivity : sensitivity);
        controls.AddAxis(horizontalAxis, speed.x);
        controls.AddAxis(verticalAxis, speed.y);
    }
    moved_ = Vector2(0.0f);
}

}  // namespace engine
