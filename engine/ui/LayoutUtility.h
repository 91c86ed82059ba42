#pragma once
// Reading the layout sizes an object's elements report.

namespace engine {

class RectTransform;

/// Axis 0 = width, 1 = height. The highest-priority live element with an opinion decides.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    /// Never below the minimum size.
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    /// A live ILayoutIgnorer on the object says so.
    static bool IgnoresLayout(const RectTransform* rect);
};

}  // namespace engine
