#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::vector<GameObject*>& Nodes() {
    static std::vector<GameObject*> nodes;
    return nodes;
}
std::vector<RectTransform*>& Rects() {
    static std::vector<RectTransform*> rects;
    return rects;
}

template <typename I>
bool HasLive(const GameObject& go) {
    for (const auto& c : go.components())
        if (c->IsLive() && dynamic_cast<I*>(c.get())) return true;
    return false;
}
}  // namespace

void LayoutRebuilder::Collect(GameObject& go, bool parentIsGroup, bool isRoot, std::vector<GameObject*>& nodes,
                              std::vector<RectTransform*>* allRects) {
    if (!go.activeInHierarchy()) return;
    if (allRects)
        if (auto* rt = go.GetComponent<RectTransform>()) allRects->push_back(rt);
    const bool isGroup = HasLive<ILayoutGroup>(go);
    if (isRoot || parentIsGroup || HasLive<ILayoutController>(go)) nodes.push_back(&go);
    Transform* t = go.transform();
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject& child = *t->GetChild(i)->gameObject();
        // A nested canvas with its own sorting is rebuilt as its own tree.
        if (allRects)
            if (auto* c = child.GetComponent<Canvas>(); c && c->IsLive() && c->IsLayerRoot()) continue;
        Collect(child, isGroup, false, nodes, allRects);
    }
}

void LayoutRebuilder::Run(const std::vector<GameObject*>& nodes) {
    for (int axis = 0; axis < 2; ++axis) {
        // Children before parents: a reversed pre-order visits every child before its parent.
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
            for (const auto& c : (*it)->components())
                if (auto* e = dynamic_cast<ILayoutElement*>(c.get()); e && c->IsLive()) e->CalculateLayoutInput(axis);
        // Parents before children; an object's own size before its children's places.
        for (GameObject* go : nodes) {
            for (const auto& c : go->components())
                if (auto* s = dynamic_cast<ILayoutSelfController*>(c.get()); s && c->IsLive()) s->SetLayout(axis);
            for (const auto& c : go->components())
                if (auto* g = dynamic_cast<ILayoutGroup*>(c.get()); g && c->IsLive()) g->SetLayout(axis);
        }
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    // Local lists: this may be called from inside a canvas rebuild (a layout callback).
    std::vector<GameObject*> nodes;
    Collect(*root->gameObject(), false, true, nodes, nullptr);
    Run(nodes);
}

void LayoutRebuilder::RebuildTree(GameObject& root) {
    std::vector<GameObject*>& nodes = Nodes();
    std::vector<RectTransform*>& rects = Rects();
    nodes.clear();
    rects.clear();
    Collect(root, false, true, nodes, &rects);
    for (RectTransform* rt : rects) rt->ApplyPosition();
    Run(nodes);
}

}  // namespace engine
