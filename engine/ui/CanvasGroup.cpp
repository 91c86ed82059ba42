#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Calls `visit` for each live group from `object` upwards, stopping after one that ignores its parents
// or when `visit` returns false.
template <typename Visit>
void ForEachGroup(const GameObject* object, Visit visit) {
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (!group || !group->IsLive()) continue;
            if (!visit(*group) || group->ignoreParentGroups) return;
        }
    }
}
}  // namespace

void CanvasGroup::Describe(Fields<CanvasGroup>& f) {
    Behaviour::Describe(f);
    f.Field("alpha", &CanvasGroup::alpha);
    f.Field("interactable", &CanvasGroup::interactable);
    f.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    f.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

float CanvasGroup::AlphaInHierarchy(const GameObject* object) {
    float a = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        a *= std::clamp(g.alpha, 0.0f, 1.0f);
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableInHierarchy(const GameObject* object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        result = result && g.interactable;
        return result;
    });
    return result;
}

bool CanvasGroup::BlocksRaycastsInHierarchy(const GameObject* object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        result = result && g.blocksRaycasts;
        return result;
    });
    return result;
}

}  // namespace engine
