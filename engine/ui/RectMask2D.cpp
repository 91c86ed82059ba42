#include "engine/ui/RectMask2D.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect RectMask2D::ScreenClipRect() const {
    const auto* rt = GetComponent<RectTransform>();
    return rt ? rt->WorldRect() : Rect{};
}

bool RectMask2D::Contains(Vector2 screenPoint) const {
    const auto* rt = GetComponent<RectTransform>();
    return rt && rt->ContainsWorldPoint(screenPoint);
}

}  // namespace engine
