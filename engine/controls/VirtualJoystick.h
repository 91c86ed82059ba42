#pragma once
// The on-screen movement stick.

#include <optional>
#include <string>

#include "engine/controls/VirtualControl.h"
#include "engine/render/Rect.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class RectTransform;

/// Fixed: the stick stays where it was placed and takes touches on its background. Floating: a
/// touch inside the user area brings the stick there and it stays while dragged. Dynamic: as
/// Floating, and the stick follows a finger that pulls past its edge.
enum class JoystickType { Fixed, Floating, Dynamic };

template <>
struct EnumNames<JoystickType> {
    static std::span<const std::pair<JoystickType, const char*>> Get() {
        static const std::pair<JoystickType, const char*> n[] = {
            {JoystickType::Fixed, "Fixed"}, {JoystickType::Floating, "Floating"}, {JoystickType::Dynamic, "Dynamic"}};
        return n;
    }
};

/// Feeds `horizontalAxis` and `verticalAxis` with the handle's deflection, −1..1 each and at most 1
/// long; a deflection shorter than `deadZone` (fraction of the radius) reads zero. The object is
/// the touch area (name it "Joystick"; the graphics below it never take hits, so a touch on the
/// stick hits this object); `background` is the ring (pivot at its centre) and `handle` the knob
/// inside it. One finger drives it at a time.
///
/// Switching the activation off ends the drag and zeroes the axes (also the keyboard's share)
/// until the stick is touched again; the finger that was on it does nothing any more. Keys or a
/// gamepad stick held through the switch-off count again once they have been let go.
class VirtualJoystick : public VirtualControl,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IDragHandler,
                        public IInitializePotentialDragHandler {
public:
    JoystickType joystickType = JoystickType::Fixed;
    /// How far the knob travels, as a fraction of the background's radius (the axes still reach 1).
    float handleRange = 1.0f;
    float deadZone = 0.0f;
    /// Floating and Dynamic sticks: shown while idle at their rest place, or only while touched.
    bool visibleWhenIdle = true;
    Ref<RectTransform> background;
    Ref<RectTransform> handle;
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";

    /// The current axes.
    Vector2 value() const { return value_; }
    bool isDragging() const { return pointer_.has_value(); }

    bool activation() const { return activation_; }
    void SetActivation(bool on);
    void SetJoystickType(JoystickType type);
    void SetVisibleWhenIdle(bool visible);
    /// Floating and Dynamic sticks start where a touch lands inside `screenRect` (pixels).
    void SetUserArea(const Rect& screenRect) { userArea_ = screenRect; }
    /// Back to this object's own rectangle as the area.
    void ClearUserArea() { userArea_.reset(); }
    /// Moves the stick's rest place (its background centre) to a screen point.
    void SetRestScreenPosition(Vector2 screenPoint);

    bool RaycastContains(Vector2 screenPoint) const override;
    void Contribute(VirtualControlsSystem& controls) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    static void Describe(Fields<VirtualJoystick>& f);

private:
    void Release();
    void SilenceChildGraphics();
    void UpdateVisibility();
    void MoveBackgroundTo(Vector2 screenPoint);

    bool activation_ = true;
    bool desktopHeldSinceSwitchOff_ = false;
    std::optional<int> pointer_;
    Vector2 raw_{0.0f};
    Vector2 value_{0.0f};
    Vector2 restPosition_{0.0f};
    std::optional<Rect> userArea_;
};

}  // namespace engine
