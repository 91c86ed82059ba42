#pragma once
// Components: the pieces of behaviour and data attached to a game object.

#include <string>
#include <string_view>
#include <vector>

#include "Object.h"

namespace engine {

class Engine;
class GameObject;
class Transform;
class Collider;
struct Collision;

/// Base of every component. Lifecycle hooks are called by the engine (design §2 frame order);
/// a component never calls its own hooks.
class Component : public Object {
public:
    ~Component() override;

    /// The object this component is attached to; never null while the component lives.
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    /// The engine whose scene holds this component, and through it the systems
    /// (`engine().Get<PhysicsWorld>()`). Asserts outside a live scene (a prefab's inert template).
    Engine& engine() const;
    /// The owning object's name and tag.
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    /// Component lookups, forwarded to the owning object (see GameObject).
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    void GetComponents(std::vector<T*>& out) const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Lifecycle hooks, in frame order. Default: nothing.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics callbacks, delivered after each physics step.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    /// Behaviours can be switched off; plain components are always enabled.
    virtual bool IsEnabledSelf() const { return true; }
    /// True between OnEnable and OnDisable: the object is active in the hierarchy and the component enabled.
    bool IsLive() const { return live_; }
    bool IsAwake() const { return awoken_; }

private:
    friend class GameObject;
    friend class Engine;
    friend class Behaviour;
    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool live_ = false;
};

}  // namespace engine
