#include "ScreenLocator.h"

#include <vector>
#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

/// True when `t` is named parts.back() and its parents carry the earlier parts, nearest first.
bool MatchesPath(const Transform* t, const std::vector<std::string_view>& parts) {
    for (size_t i = parts.size(); i-- > 0;) {
        if (!t || t->gameObject()->name() != parts[i]) return false;
        t = t->parent();
    }
    return true;
}

template <typename Visit>
void Walk(Transform* t, Visit& visit) {
    visit(t);
    for (int i = 0; i < t->childCount(); ++i) Walk(t->GetChild(i), visit);
}

/// Every object under a live root canvas, in hierarchy order of the canvases' own list.
template <typename Visit>
void ForEachUiObject(Visit&& visit) {
    std::vector<engine::Canvas*> roots;
    for (engine::Canvas* c : engine::Canvas::All())
        if (c->isRootCanvas()) roots.push_back(c);
    std::sort(roots.begin(), roots.end(), [](engine::Canvas* a, engine::Canvas* b) {
        return engine::Canvas::HierarchyLess(a->transform(), b->transform());
    });
    for (engine::Canvas* c : roots) Walk(c->transform(), visit);
}

bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* object) {
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}

bool OnScreen(Vector2 p, Vector2 screen) { return p.x >= 0 && p.y >= 0 && p.x < screen.x && p.y < screen.y; }

/// Fills `spot.point` and `spot.why` for a UI object; `visible` tells whether only the
/// interaction checks failed.
ScreenSpot Judge(GameObject* object, Vector2 screen, bool& visible) {
    ScreenSpot spot;
    spot.object = object;
    visible = false;
    const std::string& name = object->name();
    auto* rect = object->GetComponent<engine::RectTransform>();
    if (!object->activeInHierarchy() || !rect) {
        spot.why = "\"" + name + "\" is not showing (inactive)";
        return spot;
    }
    if (engine::CanvasGroup::AlphaInHierarchy(object) <= 0.001f) {
        spot.why = "\"" + name + "\" is not showing (faded out)";
        return spot;
    }
    const engine::Rect r = rect->WorldRect();
    if (r.width < 1 || r.height < 1) {
        spot.why = "\"" + name + "\" is not showing (no size)";
        return spot;
    }
    spot.point = r.center();
    if (!OnScreen(spot.point, screen)) {
        spot.why = "\"" + name + "\" is off screen";
        return spot;
    }
    visible = true;
    const auto* selectable = object->GetComponent<engine::Selectable>();
    if ((selectable && !selectable->IsInteractable()) || !engine::CanvasGroup::InteractableInHierarchy(object)) {
        spot.why = "\"" + name + "\" is not interactable";
        return spot;
    }
    if (!engine::CanvasGroup::BlocksRaycastsInHierarchy(object)) {
        spot.why = "\"" + name + "\" takes no touches yet (its panel lets them through)";
        return spot;
    }
    if (const engine::EventSystem* events = engine::EventSystem::current()) {
        std::vector<engine::RaycastResult> hits;
        events->RaycastAll(spot.point, hits);
        if (hits.empty()) {
            spot.why = "\"" + name + "\" takes no touches";
        } else if (!IsAncestorOrSelf(object, hits.front().gameObject.get())) {
            spot.why = "\"" + name + "\" is covered by \"" + std::string(hits.front().name()) + "\"";
        }
    }
    return spot;
}

ScreenSpot Best(const std::vector<GameObject*>& candidates, Vector2 screen, std::string missing) {
    ScreenSpot firstVisible, first;
    bool haveVisible = false;
    for (size_t i = 0; i < candidates.size(); ++i) {
        bool visible = false;
        ScreenSpot spot = Judge(candidates[i], screen, visible);
        if (spot.usable()) return spot;
        if (visible && !haveVisible) {
            firstVisible = spot;
            haveVisible = true;
        }
        if (i == 0) first = spot;
    }
    if (haveVisible) return firstVisible;
    if (!candidates.empty()) return first;
    ScreenSpot none;
    none.why = std::move(missing);
    return none;
}

}  // namespace

ScreenSpot LocateUi(std::string_view path, Vector2 screen) {
    const auto parts = SplitPath(path);
    std::vector<GameObject*> candidates;
    if (!parts.empty())
        ForEachUiObject([&](Transform* t) {
            if (MatchesPath(t, parts)) candidates.push_back(t->gameObject());
        });
    return Best(candidates, screen, "no UI object \"" + std::string(path) + "\"");
}

ScreenSpot LocateLabel(std::string_view label, Vector2 screen) {
    std::vector<GameObject*> candidates;
    ForEachUiObject([&](Transform* t) {
        auto* text = t->gameObject()->GetComponent<engine::Text>();
        if (!text || text->text() != label) return;
        auto* selectable = t->gameObject()->GetComponentInParent<engine::Selectable>();
        candidates.push_back(selectable ? selectable->gameObject() : t->gameObject());
    });
    return Best(candidates, screen, "no UI text reads \"" + std::string(label) + "\"");
}

ScreenSpot LocateWorld(std::string_view path, Vector2 screen) {
    ScreenSpot spot;
    const auto parts = SplitPath(path);
    GameObject* found = nullptr;
    if (!parts.empty()) {
        std::vector<Transform*> all;
        GameObject::FindObjectsOfType<Transform>(all);
        for (Transform* t : all)
            if (MatchesPath(t, parts)) {
                found = t->gameObject();
                break;
            }
    }
    if (!found) {
        spot.why = "no active world object \"" + std::string(path) + "\"";
        return spot;
    }
    spot.object = found;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        spot.why = "no main camera to see \"" + std::string(path) + "\" through";
        return spot;
    }
    const engine::Vector3 p = camera->WorldToScreenPoint(found->transform()->position());
    spot.point = {p.x, p.y};
    if (p.z <= 0)
        spot.why = fmt::format("\"{}\" is behind the camera", path);
    else if (!OnScreen(spot.point, screen))
        spot.why = fmt::format("\"{}\" is off screen", path);
    return spot;
}

}  // namespace app
