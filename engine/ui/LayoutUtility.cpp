#include "engine/ui/LayoutUtility.h"

#include <climits>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
template <typename Get>
float LayoutProperty(const RectTransform* rect, Get get, float fallback) {
    if (!rect) return fallback;
    float value = fallback;
    int best = INT_MIN;
    for (const auto& c : rect->gameObject()->components()) {
        auto* e = dynamic_cast<const ILayoutElement*>(c.get());
        if (!e || !c->IsLive()) continue;
        const int priority = e->layoutPriority();
        if (priority < best) continue;
        const float v = get(*e);
        if (v < 0) continue;
        if (priority > best) {
            value = v;
            best = priority;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return LayoutProperty(
        rect, [axis](const ILayoutElement& e) { return e.MinSize(axis); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    const float preferred = LayoutProperty(
        rect, [axis](const ILayoutElement& e) { return e.PreferredSize(axis); }, 0.0f);
    const float min = GetMinSize(rect, axis);
    return preferred > min ? preferred : min;
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return LayoutProperty(
        rect, [axis](const ILayoutElement& e) { return e.FlexibleSize(axis); }, 0.0f);
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    if (!rect) return true;
    for (const auto& c : rect->gameObject()->components())
        if (auto* i = dynamic_cast<const ILayoutIgnorer*>(c.get()); i && c->IsLive() && i->ignoreLayout()) return true;
    return false;
}

}  // namespace engine
