#pragma once
// Base of the layout groups: padding, child alignment, the list of laid-out children.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

/// Space kept free inside a rectangle, canvas units.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    static void Describe(Fields<RectOffset>& f);
};

/// Lays out its active children (those not ignoring layout) in sibling order. Children are
/// anchored to the top-left corner and placed from there. Sizes are computed children first
/// (CalculateLayoutInput), then set parents first (SetLayout), width before height.
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutGroup {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void CalculateLayoutInput(int axis) override;
    float MinSize(int axis) const override { return totalMin_[axis]; }
    float PreferredSize(int axis) const override { return totalPreferred_[axis]; }
    float FlexibleSize(int axis) const override { return totalFlexible_[axis]; }

    template <typename F>
    static void Describe(F& f) {
        Behaviour::Describe(f);
        f.Field("padding", &LayoutGroup::padding);
        f.Field("childAlignment", &LayoutGroup::childAlignment);
    }

protected:
    /// Computes this group's own min/preferred/flexible sizes on `axis` from its children.
    virtual void CalculateAxis(int axis) = 0;
    RectTransform* rectTransform() const;
    const std::vector<RectTransform*>& rectChildren() const { return children_; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    /// 0, 0.5 or 1 along `axis` (for y: from the top).
    float GetAlignmentOnAxis(int axis) const;
    /// Where content `requiredSpaceWithoutPadding` long starts so that it sits as aligned.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    /// Places `child` `pos` from the left (axis 0) or top (axis 1) edge; with `size` also sizes it.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

private:
    void CollectChildren();
    std::vector<RectTransform*> children_;  // valid during one rebuild
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

}  // namespace engine
