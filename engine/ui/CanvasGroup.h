#pragma once
// Fades and input switches for a whole subtree of UI objects.

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

namespace engine {

class GameObject;

/// Nested groups multiply their alphas and AND their switches, up to a group that ignores its parents.
/// A group with blocksRaycasts off lets pointers through to what lies below; one with interactable
/// off still catches pointers but its widgets do not respond.
class CanvasGroup final : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// Combined values of the live groups on `object` and its ancestors.
    static float AlphaInHierarchy(const GameObject* object);
    static bool InteractableInHierarchy(const GameObject* object);
    static bool BlocksRaycastsInHierarchy(const GameObject* object);

    static void Describe(Fields<CanvasGroup>& f);
};

}  // namespace engine
