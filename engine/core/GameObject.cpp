#include "GameObject.h"

#include "Assert.h"
#include "Behaviour.h"
#include "Engine.h"
#include "Guarded.h"
#include "Scene.h"

#include <deque>
#include <utility>

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() {
    // Components go before the object so that their destructors can still reach it.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Scene& scene = parent ? *parent->gameObject()->scene() : Engine::Current().activeScene();
    return scene.CreateGameObject(std::move(name), parent);
}

void GameObject::SetLayer(int layer) {
    ENGINE_ASSERT(layer >= 0 && layer < 32);
    layer_ = layer;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    Transform* parent = transform_->parent();
    RefreshActive(parent ? parent->gameObject()->activeInHierarchy() : true);
}

Component* GameObject::AddComponentOwned(std::unique_ptr<Component> component, bool runLifecycle) {
    Component* raw = component.get();
    if (runLifecycle) {
        Attach(std::move(component));
    } else {
        raw->gameObject_ = this;
        components_.push_back(std::move(component));
    }
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    if (!activeInHierarchy_) return;
    c->awoken_ = true;
    CallHook(*c, "Awake", [&] { c->Awake(); });
    if (c->IsEnabledSelf() && activeInHierarchy_ && !c->live_) {
        c->live_ = true;
        Engine::Current().OnComponentLive(*c);
        CallHook(*c, "OnEnable", [&] { c->OnEnable(); });
    }
}

void GameObject::RefreshActive(bool parentActive) {
    GameObject* self = this;
    RefreshActiveTrees(std::span<GameObject* const>(&self, 1), parentActive);
}

// Two passes, as a whole hierarchy (or a whole loaded scene) changes state at once: first every
// object takes its new activeInHierarchy, then the callbacks run in hierarchy order. So an Awake or
// OnEnable that searches the scene or its own children already sees everything that is becoming
// active with it, not only what came before it.
void GameObject::RefreshActiveTrees(std::span<GameObject* const> roots, bool parentActive) {
    // Callbacks may switch other objects and nest a refresh; each nesting level keeps its own list,
    // and the lists are kept so that steady frames that toggle objects allocate nothing.
    // (A deque, so that a deeper level growing the container leaves the outer lists in place.)
    static std::deque<std::vector<std::pair<Ref<GameObject>, bool>>> lists;
    static size_t depth = 0;
    if (lists.size() <= depth) lists.resize(depth + 1);
    std::vector<std::pair<Ref<GameObject>, bool>>& changed = lists[depth];
    changed.clear();
    for (GameObject* root : roots) MarkActive(*root, parentActive, changed);
    struct Nesting {
        size_t& depth;
        explicit Nesting(size_t& d) : depth(d) { ++depth; }
        ~Nesting() { --depth; }
    } nesting(depth);
    for (size_t i = 0; i < changed.size(); ++i) {
        const auto [ref, now] = changed[i];
        GameObject* go = ref.get();
        // A callback before this one may have switched it again; that switch ran its own callbacks.
        if (go && go->activeInHierarchy_ == now) go->RunActivationCallbacks(now);
    }
}

void GameObject::MarkActive(GameObject& go, bool parentActive, std::vector<std::pair<Ref<GameObject>, bool>>& changed) {
    const bool now = go.activeSelf_ && parentActive && !go.scene_->isTemplateStage();
    if (now == go.activeInHierarchy_) return;
    go.activeInHierarchy_ = now;
    changed.emplace_back(&go, now);
    for (Transform* child : go.transform_->children_) MarkActive(*child->gameObject(), now, changed);
}

void GameObject::RunActivationCallbacks(bool now) {
    Engine& engine = Engine::Current();
    // Components added by these callbacks run their own lifecycle in Attach.
    const size_t count = components_.size();
    if (now) {
        for (size_t i = 0; i < count && i < components_.size() && activeInHierarchy_; ++i) {
            Component* c = components_[i].get();
            // A hook that throws is logged; this component's later hooks and the other
            // components still run.
            if (!c->awoken_) {
                c->awoken_ = true;
                CallHook(*c, "Awake", [&] { c->Awake(); });
            }
            if (c->IsEnabledSelf() && !c->live_ && activeInHierarchy_) {
                c->live_ = true;
                engine.OnComponentLive(*c);
                CallHook(*c, "OnEnable", [&] { c->OnEnable(); });
            }
        }
    } else {
        for (size_t i = 0; i < count && i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (dynamic_cast<Behaviour*>(c)) engine.StopRoutinesOf(c->id());
            if (c->live_) {
                c->live_ = false;
                engine.OnComponentDead(*c);
                CallHook(*c, "OnDisable", [&] { c->OnDisable(); });
            }
        }
    }
}

bool GameObject::VisitTree(Transform* t, bool includeInactive, const std::function<bool(GameObject&)>& visit) {
    GameObject* go = t->gameObject();
    if (!includeInactive && !go->activeInHierarchy()) return true;
    if (!visit(*go)) return false;
    for (Transform* child : t->children_)
        if (!VisitTree(child, includeInactive, visit)) return false;
    return true;
}

void GameObject::VisitLoaded(bool includeInactive, const std::function<bool(GameObject&)>& visit) {
    if (!Engine::Exists()) return;
    Engine& engine = Engine::Current();
    // A plain recursive function, not a recursive std::function: a search during play (the
    // autopilot's, a panel's) then makes no heap allocation of its own.
    for (Scene* scene : {&engine.activeScene(), &engine.keptScene()}) {
        for (Transform* root : scene->rootTransforms())
            if (!VisitTree(root, includeInactive, visit)) return;
    }
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    VisitLoaded(false, [&](GameObject& go) {
        if (go.name() != name) return true;
        found = &go;
        return false;
    });
    return found;
}

}  // namespace engine
