#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::Describe(Fields<ContentSizeFitter>& f) {
    Behaviour::Describe(f);
    f.Field("horizontalFit", &ContentSizeFitter::horizontalFit);
    f.Field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::SetLayout(int axis) {
    const FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    auto* rt = GetComponent<RectTransform>();
    if (fit == FitMode::Unconstrained || !rt) return;
    const float size =
        fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    if (rt->size()[axis] != size) rt->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace engine
