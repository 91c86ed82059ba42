#pragma once
// A scroll view: its content moves under a viewport by dragging and the wheel, with inertia and
// elastic edges.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class RectTransform;

enum class ScrollMovementType { Unrestricted, Elastic, Clamped };

template <>
struct EnumNames<ScrollMovementType> {
    static std::span<const std::pair<ScrollMovementType, const char*>> Get() {
        static const std::pair<ScrollMovementType, const char*> n[] = {
            {ScrollMovementType::Unrestricted, "Unrestricted"},
            {ScrollMovementType::Elastic, "Elastic"},
            {ScrollMovementType::Clamped, "Clamped"}};
        return n;
    }
};

/// `content` should be a child of `viewport` (default: this object's rectangle), which carries a
/// RectMask2D to clip it. Content smaller than the view rests at its top-left. A drag inside the view
/// (past the drag threshold, so buttons in the content still get clicks) moves the content; when
/// released it keeps moving (inertia, slowing by `decelerationRate` per second) and Elastic content
/// pulled past an edge springs back within about `elasticity` seconds. Times are unscaled.
class ScrollRect final : public Behaviour,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovementType movementType = ScrollMovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    /// Content units per wheel notch.
    float scrollSensitivity = 20.0f;
    /// Raised with normalizedPosition whenever the content moved or a size changed.
    Event<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    /// 0..1 per axis: x 0 = left end shown, y 0 = bottom end shown.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionOnAxis(v, 1); }
    /// Stops any movement.
    void StopMovement() { velocity_ = Vector2(0.0f); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;
    void LateUpdate() override;
    void OnDisable() override;

    static void Describe(Fields<ScrollRect>& f);

private:
    struct Bounds {
        Vector2 min{0.0f}, max{0.0f};
        Vector2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    RectTransform* viewRect() const;
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPositionOnAxis(float value, int axis);
    float NormalizedOnAxis(int axis) const;

    Bounds viewBounds_, contentBounds_, prevViewBounds_, prevContentBounds_;
    Vector2 velocity_{0.0f};
    Vector2 pointerStartLocal_{0.0f};
    Vector2 contentStartPosition_{0.0f};
    Vector2 prevPosition_{0.0f};
    bool dragging_ = false;
    bool scrolling_ = false;
};

}  // namespace engine
