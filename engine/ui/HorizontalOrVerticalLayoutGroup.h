#pragma once
// Children in a row or a column, with spacing, optional size control and flexible expansion.

#include "engine/ui/LayoutGroup.h"

namespace engine {

/// With childControlWidth/Height the group sets its children's sizes from their min/preferred/
/// flexible sizes; otherwise it only places them. childForceExpand gives every child a flexible
/// size of at least 1, so extra space is shared out.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;

    template <typename F>
    static void Describe(F& f) {
        LayoutGroup::Describe(f);
        f.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
        f.Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
        f.Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
        f.Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
        f.Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
    }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                       float& flexible) const;
};

/// Children left to right.
class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, false); }
    static void Describe(Fields<HorizontalLayoutGroup>& f) { HorizontalOrVerticalLayoutGroup::Describe(f); }

protected:
    void CalculateAxis(int axis) override { CalcAlongAxis(axis, false); }
};

/// Children top to bottom.
class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void SetLayout(int axis) override { SetChildrenAlongAxis(axis, true); }
    static void Describe(Fields<VerticalLayoutGroup>& f) { HorizontalOrVerticalLayoutGroup::Describe(f); }

protected:
    void CalculateAxis(int axis) override { CalcAlongAxis(axis, true); }
};

}  // namespace engine
