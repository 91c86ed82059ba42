#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RenderHeaders.h"

namespace engine {

namespace {
bool StartsOwnLayer(const GameObject& go) {
    const auto* c = go.GetComponent<Canvas>();
    return c && c->IsLive() && c->IsLayerRoot();
}

GameObject* ParentObject(const GameObject& go) {
    Transform* p = go.transform()->parent();
    return p ? p->gameObject() : nullptr;
}

// Applies the live canvas group of `go` (if any) to a running value.
template <typename Combine>
void ForGroups(const GameObject& go, Combine combine) {
    for (const auto& c : go.components())
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->IsLive()) combine(*g);
}
}  // namespace

std::vector<Canvas*>& UiTree::Layers() {
    static std::vector<Canvas*> layers;
    return layers;
}

struct UiTree::RaycastWalk {
    Vector2 point;
    std::vector<RaycastResult>& out;
    int sortingOrder = 0;
    int depth = 0;

    void Visit(GameObject& go, bool blocks) {
        if (!go.activeInHierarchy()) return;
        ForGroups(go,
                  [&](const CanvasGroup& g) { blocks = (g.ignoreParentGroups ? true : blocks) && g.blocksRaycasts; });
        for (const auto& c : go.components())
            if (auto* m = dynamic_cast<const RectMask2D*>(c.get()); m && m->IsLive() && !m->Contains(point)) return;
        for (const auto& c : go.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->IsLive()) continue;
            ++depth;
            if (blocks && g->raycastTarget && g->RaycastContains(point))
                out.push_back({&go, g, sortingOrder, depth, point});
        }
        Transform* t = go.transform();
        for (int i = 0; i < t->childCount(); ++i) {
            GameObject& child = *t->GetChild(i)->gameObject();
            if (!StartsOwnLayer(child)) Visit(child, blocks);
        }
    }
};

struct UiTree::DrawWalk {
    UiDrawList& list;

    void Visit(GameObject& go, float alpha) {
        if (!go.activeInHierarchy()) return;
        ForGroups(go, [&](const CanvasGroup& g) {
            alpha = (g.ignoreParentGroups ? 1.0f : alpha) * std::clamp(g.alpha, 0.0f, 1.0f);
        });
        int pushed = 0;
        for (const auto& c : go.components())
            if (auto* m = dynamic_cast<const RectMask2D*>(c.get()); m && m->IsLive()) {
                list.PushClipRect(m->ScreenClipRect());
                ++pushed;
            }
        UiDrawContext context{&list, alpha};
        for (const auto& c : go.components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->IsLive()) g->Draw(context);
        Transform* t = go.transform();
        for (int i = 0; i < t->childCount(); ++i) {
            GameObject& child = *t->GetChild(i)->gameObject();
            if (!StartsOwnLayer(child)) Visit(child, alpha);
        }
        for (int i = 0; i < pushed; ++i) list.PopClipRect();
    }
};

void UiTree::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& out) {
    std::vector<Canvas*>& layers = Layers();
    Canvas::CollectLayers(layers);
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        GameObject& root = *(*it)->gameObject();
        // Groups and masks above a nested layer still apply to it.
        GameObject* parent = ParentObject(root);
        if (parent) {
            bool outside = false;
            for (const Transform* t = parent->transform(); t && !outside; t = t->parent())
                if (auto* m = t->gameObject()->GetComponent<RectMask2D>();
                    m && m->IsLive() && !m->Contains(screenPoint))
                    outside = true;
            if (outside) continue;
        }
        const size_t first = out.size();
        RaycastWalk walk{screenPoint, out, (*it)->sortingOrder};
        walk.Visit(root, !parent || CanvasGroup::BlocksRaycastsInHierarchy(parent));
        std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
    }
}

void UiTree::Draw(UiDrawList& list) {
    std::vector<Canvas*>& layers = Layers();
    Canvas::CollectLayers(layers);
    for (Canvas* layer : layers) {
        GameObject& root = *layer->gameObject();
        GameObject* parent = ParentObject(root);
        int pushed = 0;
        for (const Transform* t = parent ? parent->transform() : nullptr; t; t = t->parent())
            if (auto* m = t->gameObject()->GetComponent<RectMask2D>(); m && m->IsLive()) {
                list.PushClipRect(m->ScreenClipRect());
                ++pushed;
            }
        DrawWalk walk{list};
        walk.Visit(root, parent ? CanvasGroup::AlphaInHierarchy(parent) : 1.0f);
        for (int i = 0; i < pushed; ++i) list.PopClipRect();
    }
}

}  // namespace engine
