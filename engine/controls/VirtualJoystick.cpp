#include "engine/controls/VirtualJoystick.h"

#include <cmath>

#include "engine/controls/VirtualControlsSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void VirtualJoystick::Describe(Fields<VirtualJoystick>& f) {
    Graphic::Describe(f);
    f.Field("joystickType", &VirtualJoystick::joystickType);
    f.Field("handleRange", &VirtualJoystick::handleRange);
    f.Field("deadZone", &VirtualJoystick::deadZone);
    f.Field("visibleWhenIdle", &VirtualJoystick::visibleWhenIdle);
    f.Field("background", &VirtualJoystick::background);
    f.Field("handle", &VirtualJoystick::handle);
    f.Field("horizontalAxis", &VirtualJoystick::horizontalAxis);
    f.Field("verticalAxis", &VirtualJoystick::verticalAxis);
}

void VirtualJoystick::SilenceChildGraphics() {
    // The stick's own pictures must not take hits: a touch on the stick has to hit this object.
    std::vector<Graphic*> graphics;
    GetComponentsInChildren(graphics, true);
    for (Graphic* g : graphics)
        if (g != this) g->raycastTarget = false;
}

void VirtualJoystick::Awake() {
    Graphic::Awake();
    SilenceChildGraphics();
    UpdateVisibility();
}

void VirtualJoystick::Start() {
    SilenceChildGraphics();
    UpdateVisibility();
}

void VirtualJoystick::OnDisable() {
    Release();
    VirtualControl::OnDisable();
}

bool VirtualJoystick::RaycastContains(Vector2 screenPoint) const {
    if (joystickType == JoystickType::Fixed) {
        const RectTransform* bg = background.get();
        return bg ? bg->ContainsWorldPoint(screenPoint) : Graphic::RaycastContains(screenPoint);
    }
    if (userArea_) return userArea_->Contains(screenPoint);
    return Graphic::RaycastContains(screenPoint);
}

void VirtualJoystick::SetActivation(bool on) {
    activation_ = on;
    if (!on) Release();
}

void VirtualJoystick::SetJoystickType(JoystickType type) {
    Release();
    joystickType = type;
    UpdateVisibility();
}

void VirtualJoystick::SetVisibleWhenIdle(bool visible) {
    visibleWhenIdle = visible;
    UpdateVisibility();
}

void VirtualJoystick::SetRestScreenPosition(Vector2 screenPoint) {
    RectTransform* bg = background.get();
    if (!bg) return;
    MoveBackgroundTo(screenPoint);
    restPosition_ = bg->anchoredPosition();
}

void VirtualJoystick::MoveBackgroundTo(Vector2 screenPoint) {
    // Through the layout values: a ring hidden since before its first layout would otherwise lose
    // the move when it is shown.
    if (RectTransform* bg = background.get()) bg->SetWorldPosition(screenPoint);
}

void VirtualJoystick::UpdateVisibility() {
    RectTransform* bg = background.get();
    if (!bg) return;
    const bool visible = joystickType == JoystickType::Fixed || visibleWhenIdle || pointer_.has_value();
    if (bg->gameObject()->activeSelf() != visible) bg->gameObject()->SetActive(visible);
}

void VirtualJoystick::Release() {
    pointer_.reset();
    raw_ = value_ = Vector2(0.0f);
    if (RectTransform* h = handle.get()) h->SetAnchoredPosition({0, 0});
    if (joystickType != JoystickType::Fixed)
        if (RectTransform* bg = background.get()) bg->SetAnchoredPosition(restPosition_);
    UpdateVisibility();
}

void VirtualJoystick::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void VirtualJoystick::OnPointerDown(PointerEventData& eventData) {
    if (!activation_ || pointer_ || !isActiveAndEnabled()) return;
    pointer_ = eventData.pointerId;
    desktopHeldSinceSwitchOff_ = false;
    if (joystickType != JoystickType::Fixed) {
        // Idle, a floating stick is at its rest place; it returns there when released.
        if (RectTransform* bg = background.get()) restPosition_ = bg->anchoredPosition();
        MoveBackgroundTo(eventData.position);
    }
    UpdateVisibility();
    OnDrag(eventData);
}

void VirtualJoystick::OnDrag(PointerEventData& eventData) {
    RectTransform* bg = background.get();
    if (!pointer_ || *pointer_ != eventData.pointerId || !bg) return;
    Vector2 local;
    if (!bg->WorldToLocal(eventData.position, local)) return;
    const Rect r = bg->rect();
    const float radius = r.width * 0.5f;
    if (radius <= 0) return;
    const Vector2 offset = local - r.center();
    Vector2 input = offset / radius;
    const float length = glm::length(input);
    if (length > 1.0f) {
        input /= length;
        if (joystickType == JoystickType::Dynamic) {
            // Drag the stick along so that the finger stays on its edge.
            const Vector3 shift =
                bg->transform()->TransformVector({offset.x - input.x * radius, offset.y - input.y * radius, 0});
            Transform* t = bg->transform();
            t->SetPosition(t->position() + shift);
        }
    }
    raw_ = input;
    value_ = glm::length(raw_) < deadZone ? Vector2(0.0f) : raw_;
    if (RectTransform* h = handle.get()) h->SetAnchoredPosition(raw_ * radius * handleRange);
}

void VirtualJoystick::OnPointerUp(PointerEventData& eventData) {
    if (pointer_ && *pointer_ == eventData.pointerId) Release();
}

void VirtualJoystick::Contribute(VirtualControlsSystem& controls) {
    // Keys or a gamepad stick still held from before the switch-off stay ignored until they are let
    // go (their "touch again"), or until the stick itself is touched.
    if (!activation_) desktopHeldSinceSwitchOff_ = true;
    if (desktopHeldSinceSwitchOff_ && activation_ && controls.DesktopMove() == Vector2(0.0f))
        desktopHeldSinceSwitchOff_ = false;
    if (!activation_ || desktopHeldSinceSwitchOff_) {
        controls.BlockAxis(horizontalAxis);
        controls.BlockAxis(verticalAxis);
        return;
    }
    if (value_.x != 0) controls.AddAxis(horizontalAxis, value_.x);
    if (value_.y != 0) controls.AddAxis(verticalAxis, value_.y);
}

}  // namespace engine
