#include "engine/ui/Canvas.h"

#include <algorithm>
#include <array>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Sibling indices from the scene root down to `t`, with the scene's rank in front.
int PathOf(const Transform* t, std::array<int, 64>& path) {
    std::array<int, 64> reversed{};
    int n = 0;
    for (const Transform* p = t; p && n < 63; p = p->parent())
        reversed[static_cast<size_t>(n++)] = p->GetSiblingIndex();
    const Transform* root = t->root();
    const bool kept = Engine::Exists() && root->gameObject()->scene() == &Engine::Current().keptScene();
    path[0] = kept ? 1 : 0;
    for (int i = 0; i < n; ++i) path[static_cast<size_t>(i + 1)] = reversed[static_cast<size_t>(n - 1 - i)];
    return n + 1;
}
}  // namespace

void Canvas::Describe(Fields<Canvas>& f) {
    Behaviour::Describe(f);
    f.Field("sortingOrder", &Canvas::sortingOrder);
    f.Field("overrideSorting", &Canvas::overrideSorting);
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    FitToScreen(Input::screenSize());
}

void Canvas::OnEnable() {
    Registry().push_back(this);
    FitToScreen(Input::screenSize());
}

void Canvas::OnDisable() { std::erase(Registry(), this); }

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->IsLive()) root = c;
    return root;
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

bool Canvas::IsLayerRoot() const { return overrideSorting || isRootCanvas(); }

int Canvas::EffectiveSortingOrder() const {
    for (const Transform* t = transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->IsLive() && c->IsLayerRoot())
            return c->sortingOrder;
    return sortingOrder;
}

void Canvas::FitToScreen(Vector2 screenSize) {
    if (!isRootCanvas()) return;
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const UiSystem* ui = UiSystem::Current();
    const Rect safe = SafeArea(screenSize, ui ? ui->safeAreaInsets() : ScreenInsets{});
    const auto* scaler = GetComponent<CanvasScaler>();
    scaleFactor_ = scaler && scaler->IsLive() ? scaler->ScaleFor({safe.width, safe.height}) : 1.0f;
    const Vector3 scale(scaleFactor_, scaleFactor_, 1.0f);
    if (transform()->localScale() != scale) transform()->SetLocalScale(scale);
    if (rt->anchorMin() != Vector2(0.0f) || rt->anchorMax() != Vector2(0.0f)) rt->SetAnchors({0, 0}, {0, 0});
    if (rt->pivot() != Vector2(0.5f)) rt->SetPivot({0.5f, 0.5f});
    const Vector2 size = Vector2(safe.width, safe.height) / scaleFactor_;
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    const Vector2 centre = safe.center();
    if (rt->anchoredPosition() != centre) rt->SetAnchoredPosition(centre);
}

Rect Canvas::SafeArea(Vector2 screenSize, const ScreenInsets& insets) {
    // Each pair of opposite insets may take at most half of its side (a bad setting must not
    // squeeze the UI to nothing or turn it inside out).
    auto fit = [](float low, float high, float side) {
        low = std::max(low, 0.0f);
        high = std::max(high, 0.0f);
        const float total = low + high, most = side * 0.5f;
        if (total > most && total > 0) {
            low *= most / total;
            high *= most / total;
        }
        return std::pair{low, high};
    };
    const auto [left, right] = fit(insets.left, insets.right, screenSize.x);
    const auto [bottom, top] = fit(insets.bottom, insets.top, screenSize.y);
    return Rect{left, bottom, screenSize.x - left - right, screenSize.y - bottom - top};
}

bool Canvas::HierarchyLess(const Transform* a, const Transform* b) {
    std::array<int, 64> pa{}, pb{};
    const int na = PathOf(a, pa), nb = PathOf(b, pb);
    for (int i = 0; i < std::min(na, nb); ++i)
        if (pa[static_cast<size_t>(i)] != pb[static_cast<size_t>(i)])
            return pa[static_cast<size_t>(i)] < pb[static_cast<size_t>(i)];
    return na < nb;
}

void Canvas::CollectLayers(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Registry())
        if (c->IsLayerRoot()) out.push_back(c);
    // An insertion sort: a handful of layers, and no temporary buffer every frame.
    auto less = [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return HierarchyLess(a->transform(), b->transform());
    };
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && less(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
}

}  // namespace engine
