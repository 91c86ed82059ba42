#pragma once
// The rectangle of a UI object: anchors in its parent's rectangle, a pivot, a position and a size.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {

/// Sits beside the object's Transform and drives its local x and y: the local position is the
/// anchor point in the parent's rectangle plus `anchoredPosition`. Code that moves the Transform
/// directly (localPosition, position) moves the anchored position with it. Units are the parent
/// canvas's units; world space of a screen-space canvas is screen pixels (origin bottom left).
class RectTransform final : public Component {
public:
    enum class Edge { Left, Right, Bottom, Top };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    /// Normalised point of the rectangle that sits at the anchored position; (0.5, 0.5) is the centre.
    Vector2 pivot() const { return pivot_; }
    /// Offset of the pivot from the anchor reference point, parent units.
    Vector2 anchoredPosition() const;
    /// Size minus the size of the anchor span (equals the size when both anchors coincide).
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    /// Lower-left corner relative to the lower-left anchor, and upper-right relative to the upper-right.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    /// The rectangle in this object's local space (origin at the pivot).
    Rect rect() const;
    Vector2 size() const;
    /// Corners in world space (screen pixels for screen-space canvases): bottom-left, top-left,
    /// top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    /// The screen-aligned bounding box of the world corners.
    Rect WorldRect() const;
    /// Whether a world point (screen pixel) lies inside the rectangle (rotation and scale included).
    bool ContainsWorldPoint(Vector2 point) const;
    /// Puts the pivot at a world point (screen pixel) through the anchored position, so that the
    /// move holds even when this object has not been laid out yet (see ApplyPosition).
    void SetWorldPosition(Vector2 point);
    /// A world point (screen pixel) in this rectangle's local space; false when the transform is degenerate.
    bool WorldToLocal(Vector2 point, Vector2& local) const;

    /// Anchors both ends of `edge`'s axis to that edge and places the rectangle `inset` from it with `size`.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    /// Makes the rectangle `size` long on `axis` (0 = x, 1 = y) without touching the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    /// The parent's RectTransform, or null (a root, or a parent that is not a UI object).
    RectTransform* parentRect() const;
    Vector2 parentSize() const;

    /// Writes the Transform's local x, y from the anchors (the UI system calls this every frame so
    /// a parent that changed size moves its children).
    /// The first call (at Awake, which waits while the object is inactive) sets the Transform from
    /// the layout values: a Transform move made before it is lost. Move a UI object that may not
    /// have been laid out yet through SetAnchoredPosition.
    void ApplyPosition();

    void Awake() override;
    static void Describe(Fields<RectTransform>& f);

private:
    /// Folds any outside move of the Transform (or a new parent) into anchoredPosition_.
    void SyncFromTransform() const;
    Vector2 AnchorReference() const;

    Vector2 anchorMin_{0.5f};
    Vector2 anchorMax_{0.5f};
    Vector2 pivot_{0.5f};
    mutable Vector2 anchoredPosition_{0.0f};
    Vector2 sizeDelta_{100.0f};

    mutable Vector2 lastWritten_{0.0f};
    mutable ObjectId lastParent_;
    mutable bool applied_ = false;
};

}  // namespace engine
