#pragma once
// Deep copies of live objects and prefab templates.

#include "GameObject.h"
#include "Math.h"
#include "Prefab.h"

namespace engine {

/// Copies `original` and its subtree under `parent` (the active scene's root when null). The copy
/// gets every registered field of every component; references into the copied tree point at the
/// copies, other references are kept. Local values are kept unless `worldPositionStays`. The root
/// is named "<name>(Clone)". Awake and OnEnable of the copy run before this returns.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
/// As above, placed at a world position and rotation.
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
/// Instantiates a prefab's template; null (logged) for a null prefab.
GameObject* Instantiate(const Prefab* prefab, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const Prefab* prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

/// For loaders: copies `original` under `parent` in `scene` without running any lifecycle (the
/// copy keeps the original's name). The caller runs the lifecycle once its whole tree is built.
GameObject* InstantiateInactive(const GameObject& original, Scene& scene, Transform* parent);

/// Copies the component's object and returns the same component on the copy.
template <typename T>
T* Instantiate(const T* original, Transform* parent = nullptr) {
    if (!original) return nullptr;
    const GameObject* source = original->gameObject();
    GameObject* copy = Instantiate(*source, parent);
    const auto& src = source->components();
    for (size_t i = 0; i < src.size(); ++i)
        if (src[i].get() == original) return dynamic_cast<T*>(copy->components()[i].get());
    return nullptr;
}

}  // namespace engine
