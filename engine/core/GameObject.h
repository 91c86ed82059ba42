#pragma once
// Scene objects: a name, tag, layer, active switch, a transform and a list of components.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Component.h"
#include "Transform.h"

namespace engine {

class Scene;

/// A node of a scene. Created through Create/Instantiate; owned by its scene; destroyed through
/// Object::Destroy (at the end of the frame).
class GameObject final : public Object {
public:
    ~GameObject() override;

    /// Makes an empty active object (with a transform) in the active scene, under `parent` if given.
    /// Its components' lifecycle runs as they are added.
    static GameObject* Create(std::string name, Transform* parent = nullptr);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// Layer 0..31; physics masks and the collision matrix use it.
    int layer() const { return layer_; }
    void SetLayer(int layer);
    /// Static objects never move, change mesh or material once drawn: the renderer may merge their
    /// meshes with others' (scene key "static"). Hiding, disabling or destroying one stays cheap and safe.
    bool isStatic() const { return isStatic_; }
    void SetStatic(bool value) { isStatic_ = value; }

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Runs Awake (first time), OnEnable or OnDisable on the subtree whose hierarchy state changes.
    void SetActive(bool value);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    /// Adds a component; on an active object its Awake and OnEnable run before this returns.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    /// Adds an already constructed component (used by the scene loader and Instantiate).
    Component* AddComponentOwned(std::unique_ptr<Component> component, bool runLifecycle = true);

    /// First component of type T (or derived) on this object, or null.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    /// Depth-first from this object; skips inactive objects unless `includeInactive`.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    /// This object, then its ancestors; skips inactive objects unless `includeInactive`.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// For loaders building a tree before any lifecycle: sets activeSelf without callbacks.
    void InitActiveSelf(bool value) { activeSelf_ = value; }
    /// For loaders: runs Awake/OnEnable over a freshly built root tree, in hierarchy order.
    void RunLifecycleAfterLoad() { RefreshActive(true); }
    /// The same over all roots of a loaded file: every object that the file has active is active
    /// before the first Awake, as scene searches made in Awake expect.
    static void RunLifecycleAfterLoad(std::span<GameObject* const> roots) { RefreshActiveTrees(roots, true); }

    /// Scene-wide searches over the loaded scenes (active scene, then kept objects), in hierarchy order.
    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <typename T>
    static void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false);
    /// First active object with this name anywhere in the loaded scenes.
    static GameObject* Find(std::string_view name);

private:
    friend class Scene;
    friend class Transform;
    friend class Engine;
    friend struct InstantiateAccess;
    GameObject(std::string name, Scene* scene);
    void Attach(std::unique_ptr<Component> component);
    /// Recomputes activeInHierarchy for the subtree and runs the lifecycle where it changed.
    void RefreshActive(bool parentActive);
    /// The same for several trees at once (the roots of a loaded scene): all states first, then callbacks.
    static void RefreshActiveTrees(std::span<GameObject* const> roots, bool parentActive);
    static void MarkActive(GameObject& go, bool parentActive, std::vector<std::pair<Ref<GameObject>, bool>>& changed);
    void RunActivationCallbacks(bool now);
    static void VisitLoaded(bool includeInactive, const std::function<bool(GameObject&)>& visit);
    static bool VisitTree(Transform* t, bool includeInactive, const std::function<bool(GameObject&)>& visit);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool isStatic_ = false;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    size_t sceneIndex_ = 0;  // slot in the scene's owner list
};

// --- template definitions -----------------------------------------------------------------

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (int i = 0; i < transform_->childCount(); ++i)
        if (T* t = transform_->GetChild(i)->gameObject()->template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (int i = 0; i < transform_->childCount(); ++i)
        transform_->GetChild(i)->gameObject()->template GetComponentsInChildren<T>(out, includeInactive);
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <typename T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    VisitLoaded(includeInactive, [&](GameObject& go) {
        for (const auto& c : go.components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                found = t;
                return false;
            }
        }
        return true;
    });
    return found;
}

template <typename T>
void GameObject::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) {
    VisitLoaded(includeInactive, [&](GameObject& go) {
        go.GetComponents<T>(out);
        return true;
    });
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
void Component::GetComponents(std::vector<T*>& out) const {
    gameObject_->GetComponents<T>(out);
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    gameObject_->GetComponentsInChildren<T>(out, includeInactive);
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
